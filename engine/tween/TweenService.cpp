#include "engine/tween/TweenService.h"

#include "engine/core/Time.h"

namespace engine {

TweenService::TweenService(Runtime& rt) : rt_(rt) {
    TweenManager::SetCurrent(&manager_);
    hook_ = rt_.AddFrameHook(FramePhase::Tweens, [this] {
        TweenManager::SetCurrent(&manager_);
        manager_.Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

TweenService::~TweenService() {
    rt_.RemoveFrameHook(hook_);
    manager_.KillAll(false);
    if (&TweenManager::Current() == &manager_) TweenManager::SetCurrent(nullptr);
}

TweenService* TweenService::Ensure() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return nullptr;
    TweenService& s = rt->Service<TweenService>();
    TweenManager::SetCurrent(&s.manager_);
    return &s;
}

}  // namespace engine
