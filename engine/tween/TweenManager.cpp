/*
 * Holds the list of running tweens, steps it in Update and applies kills, completions and queries
 * to it. Killing or completing only marks a tween dead; its entry stays until Sweep runs at the
 * end of Update, so loops that call callbacks can go by index while the list grows. Nested tweens
 * are skipped throughout, as their sequence drives them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenService.h"

namespace engine {

namespace {
TweenManager* g_current = nullptr;
}  // namespace

TweenManager::~TweenManager() {
    if (g_current == this) g_current = nullptr;
    // The list is emptied before any closure is dropped, and alive is cleared directly, so no
    // onKill runs during teardown.
    auto old = std::move(tweens_);
    tweens_.clear();
    for (auto& t : old) {
        t->alive = false;
        t->Release();
    }
}

TweenManager& TweenManager::Current() {
    if (g_current != nullptr) return *g_current;
    if (Runtime* rt = Runtime::Current()) return rt->Service<TweenService>().manager();
    static TweenManager fallback;
    return fallback;
}

// The pointer is not owned. After null, Current looks to the runtime's service first and uses the
// static manager only when there is no runtime.
void TweenManager::SetCurrent(TweenManager* manager) {
    g_current = manager;
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    core->manager = this;
    // The list keeps its own reference, so a tween plays on after the caller drops the handle.
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    updating_ = true;
    // Fixed before the loop: with 3 tweens at entry, one added by a callback lands at index 3 and
    // waits for the next Update.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: a callback may add tweens and move the vector.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (!t->alive || t->nested) continue;
        t->Advance(t->unscaled ? unscaledDelta : scaledDelta);
    }
    updating_ = false;
    Sweep();
}

void TweenManager::Sweep() {
    std::vector<std::shared_ptr<detail::TweenCore>> dead;
    // The partition is stable because list order is update order.
    auto keep = std::stable_partition(tweens_.begin(), tweens_.end(),
                                      [](const auto& t) { return t->alive && !t->nested; });
    for (auto it = keep; it != tweens_.end(); ++it) {
        // A nested tween leaves the list but is not released, since its sequence still needs its
        // callbacks and target.
        if (!(*it)->nested) dead.push_back(*it);
    }
    tweens_.erase(keep, tweens_.end());
    for (auto& t : dead)
        t->Release();
}

template <class Fn>
int32_t TweenManager::ForTarget(const Object* target, Fn fn) {
    if (target == nullptr) return 0;
    const void* id = target->Control().get();
    int32_t n = 0;
    // The size is read again on each turn, so a tween that a callback adds for the same target is
    // visited and counted too.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (t->alive && !t->nested && t->target.get() == id) {
            fn(*t);
            ++n;
        }
    }
    return n;
}

int32_t TweenManager::Kill(const Object* target, bool complete) {
    return ForTarget(target, [complete](detail::TweenCore& t) {
        if (complete) t.CompleteNow();
        // CompleteNow normally ends in KillNow already; this second call then finds the tween dead
        // and does nothing, so onKill runs once.
        t.KillNow(false);
    });
}

int32_t TweenManager::Complete(const Object* target) {
    return ForTarget(target, [](detail::TweenCore& t) { t.CompleteNow(); });
}

int32_t TweenManager::KillAll(bool complete) {
    int32_t n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (!t->alive || t->nested) continue;
        if (complete) t->CompleteNow();
        t->KillNow(false);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (target == nullptr) return false;
    const void* id = target->Control().get();
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const auto& t) { return t->alive && !t->nested && t->target.get() == id; });
}

// Paused tweens and those still waiting out their delay are counted as well.
int32_t TweenManager::PlayingCount() const {
    return static_cast<int32_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->alive && !t->nested; }));
}

}  // namespace engine
