#pragma once
// The worker manager. The worker characters do not exist yet; what construction asks of the manager today is
// how many workers are in service (the meteorite shows once there are two), which stands in here as a count.
#include <cstdint>

#include "framework/Singleton.h"

class WorkerMgr : public Singleton<WorkerMgr> {
    friend class Singleton<WorkerMgr>;

public:
    void Init() {}
    void OnStart() {}
    void OnReset() {}
    void OnUpdate() {}

    int32_t GetCanUseViewCount() const { return canUseViewCount; }
    // The workers in service, as the upgrade window shows them.
    int32_t GetWorkerCount() const { return canUseViewCount; }
    // Stand-in for the worker characters coming into service.
    void SetCanUseViewCount(int32_t count) { canUseViewCount = count; }

private:
    WorkerMgr() = default;
    int32_t canUseViewCount = 0;
};
