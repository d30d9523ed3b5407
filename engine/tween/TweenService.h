#pragma once
// The runtime's tween manager: made on first use by `TweenManager::Current()` and advanced in the frame's
// tween phase (after routines, before LateUpdate) with the frame's scaled and unscaled deltas.
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class TweenService : public RuntimeService {
public:
    explicit TweenService(Runtime& runtime);
    ~TweenService() override;

    TweenManager& manager() { return manager_; }

private:
    Runtime& runtime_;
    Runtime::HookId hook_ = 0;
    TweenManager manager_;
};

}  // namespace engine
