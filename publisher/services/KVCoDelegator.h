#pragma once
// The service layer's persistent routine host: plain objects of the layer (managers, the remote configuration
// provider) run their waiting routines on it. Its scene object "CoDelegator" is made by the service start-up,
// or on first use, and is hidden and never saved. Main thread only.
#include "engine/routine/Routine.h"
#include "publisher/services/SingletonMonoBehavior.h"

namespace Korvel::Bundles::Internal {

class KVCoDelegator : public SingletonMonoBehavior<KVCoDelegator> {
public:
    static constexpr const char* kSingletonName = "KVCoDelegator";
    static constexpr const char* kObjectName = "CoDelegator";

    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static void StopRoutine(const engine::RoutineHandle& handle);
    static void SetFlag();

protected:
    bool OnSingletonCreate() override;
};

}  // namespace Korvel::Bundles::Internal
