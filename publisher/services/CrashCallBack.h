#pragma once
// Starts the publisher's native crash handler and, when it reports a crash, writes the preference store to
// disk so that what the game and the service layer set just before the crash is not lost. The native side
// calls back by name ("CarshInitCallBack", "CarshCallBack", "CarshHandle", spelling kept: it is the contract)
// on this component's scene object; whatever thread it calls from, the callbacks run on the main thread.
#include <cstdint>

#include "engine/core/Behaviour.h"

class CrashCallBack : public engine::Behaviour {
public:
    static constexpr const char* kNativeClass = "com.kv.carshcatch.CrashHandler";

    bool Init();
    void CarshInitCallBack();
    void CarshCallBack();
    void CarshHandle();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t receiver_ = 0;
};
