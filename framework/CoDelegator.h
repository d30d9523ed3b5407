#pragma once
// The routine host of plain objects: managers, views, state machines and helpers run their waiting routines
// (work spread over frames, delayed calls) on this one component, which lives on the boot object's scene
// object. Stopping everything on it (`CoDelegator::Instance().StopAllCoroutines()`, as the world change does)
// ends all of them and leaves the routines that other components run on themselves alone.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/SingletonMonoBehavior.h"

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
public:
    // Starts `routine` on the host and returns its handle, which another routine can wait on. Started from
    // a routine object the caller keeps, that object refers to the run from then on.
    static engine::RoutineHandle StartRoutine(engine::Routine&& routine);
    static engine::RoutineHandle StartRoutine(engine::Routine& routine);
    // Stops the routine with that handle; an ended or empty handle is ignored.
    static void StopRoutine(const engine::RoutineHandle& handle);
    // Stops the run of a routine object started on the host; one never started here is ignored.
    static void StopRoutine(const engine::Routine& routine);
    // Stops every routine running on the host under that name (`engine::Routine::Named`).
    static void StopRoutine(std::string_view routineName);
    static void StopRoutine(const char* routineName) { StopRoutine(std::string_view(routineName)); }
};
