/*
 * Steps its own manager from a frame hook that captures this, so the destructor removes the hook
 * before the manager goes.
 */
#include "engine/tween/TweenService.h"

#include "engine/core/Time.h"

namespace engine {

TweenService::TweenService(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddFrameHook(FramePhase::Tweens,
                                  [this] { manager_.Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenService::~TweenService() {
    runtime_.RemoveFrameHook(hook_);
}

}  // namespace engine
