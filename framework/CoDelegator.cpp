/*
 * Forwards each static call to the singleton host, so starts and stops meet on one component.
 */
#include "framework/CoDelegator.h"

#include <utility>

// The temporary is moved on, leaving the caller the returned handle to stop or await it.
engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine&& routine) {
    return Instance().StartCoroutine(std::move(routine));
}

engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine& routine) {
    return Instance().StartCoroutine(routine);
}

void CoDelegator::StopRoutine(const engine::RoutineHandle& handle) {
    Instance().StopCoroutine(handle);
}

void CoDelegator::StopRoutine(const engine::Routine& routine) {
    Instance().StopCoroutine(routine);
}

void CoDelegator::StopRoutine(std::string_view routineName) {
    Instance().StopCoroutine(routineName);
}
