#pragma once
// The worker manager. Until the workers stand it reads the robot flag and answers the boot object's calls;
// no worker is in service yet.
#include <cstdint>
#include "framework/LocalSave.h"
#include "framework/Singleton.h"

class WorkerMgr : public Singleton<WorkerMgr> {
    friend class Singleton<WorkerMgr>;

public:
    static constexpr const char* ROB_KEY = "str_Rob";

    // Reads whether the transport robot is unlocked.
    void Init() { isRobUnlocked = LocalSave::GetBool(ROB_KEY); }
    void OnStart() {}
    void OnReset() {}
    void OnUpdate() {}
    // Worker characters currently in service.
    int32_t GetCanUseViewCount() const { return 0; }

    bool isRobUnlocked = false;

private:
    WorkerMgr() = default;
};
