#include "framework/CoDelegator.h"

#include <utility>

engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine routine) {
    return Instance().StartCoroutine(std::move(routine));
}

void CoDelegator::StopRoutine(const engine::RoutineHandle& handle) {
    Instance().StopCoroutine(handle);
}
