#pragma once
// The service layer's persistent routine host: plain objects of the layer (managers, the remote configuration
// provider) run their waiting routines on it. Its scene object "CoDelegator" is made by the service start-up,
// or on first use, and is hidden and never saved. Main thread only.
#include <string_view>

#include "engine/routine/Routine.h"
#include "publisher/services/SingletonMonoBehavior.h"

namespace Korvel::Bundles::Internal {

class KVCoDelegator : public SingletonMonoBehavior<KVCoDelegator> {
public:
    static constexpr const char* kSingletonName = "KVCoDelegator";
    static constexpr const char* kObjectName = "CoDelegator";

    // Starts the routine on the host (made on first use). Started from a routine object the caller keeps,
    // that object refers to the run from then on.
    static engine::RoutineHandle StartRoutine(engine::Routine&& routine);
    static engine::RoutineHandle StartRoutine(engine::Routine& routine);
    // Stops a routine of the host by its handle, by the routine object it was started from, or by its name
    // (`engine::Routine::Named`: every running routine of that name). Unknown ones are ignored.
    static void StopRoutine(const engine::RoutineHandle& handle);
    static void StopRoutine(const engine::Routine& routine);
    static void StopRoutine(std::string_view routineName);
    static void StopRoutine(const char* routineName) { StopRoutine(std::string_view(routineName)); }
    static void SetFlag();

protected:
    bool OnSingletonCreate() override;
};

}  // namespace Korvel::Bundles::Internal
