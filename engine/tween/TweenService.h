#pragma once
// Runs a runtime's tweens in its frame: the service owns one TweenManager, makes it current while the
// runtime lives and advances it in the Tweens phase (game-time tweens by the scaled delta, unscaled ones by
// the real delta). `TweenService::Ensure()` hooks the current runtime up; calling it again is free.
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class TweenService : public RuntimeService {
public:
    explicit TweenService(Runtime& rt);
    ~TweenService() override;

    TweenManager& manager() { return manager_; }
    // The service of the current runtime (made on first use); null without a runtime.
    static TweenService* Ensure();

private:
    Runtime& rt_;
    TweenManager manager_;
    Runtime::HookId hook_ = 0;
};

}  // namespace engine
