#pragma once
// Repeats every error and exception log line with its stack trace, so crash reports carry both. One per
// process: a second handler removes its own object.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

class GlobalExceptionHandler : public engine::Behaviour {
public:
    static GlobalExceptionHandler* instance() { return instance_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLog(const engine::LogEntry& entry);
    inline static engine::Ref<GlobalExceptionHandler> instance_;
    engine::Log::HandlerId handler_ = 0;
    bool writing_ = false;
};
