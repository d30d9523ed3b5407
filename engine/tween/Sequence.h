#pragma once
// A timeline of tweens and callbacks played as one tween.
//
// Rules:
// - `Append` places a tween at the current end, `Join` at the start of the last appended or inserted one,
//   `Insert` at a given time; `AppendInterval` lengthens the timeline, `AppendCallback`/`InsertCallback`
//   place a call. A tween added to a sequence leaves the running list and is driven by the sequence only.
// - A nested tween captures its start values when the timeline first reaches it, so appended moves chain.
// - Within one update everything due runs in timeline order (tweens and callbacks by start time, ties in
//   the order they were added), even across several passes of a loop. Callbacks run on forward passes
//   only (not while a yoyo plays back).
// - The timeline is fixed once the sequence starts: later additions are refused (logged).
// - A sequence's ease (Linear unless set) warps its own timeline; its children keep their eases.
// - `Complete()` is synchronous: every remaining child and callback runs before it returns.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        float start = 0.0f;
        int32_t order = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
    };

    SequenceCore() { ease = Ease::Linear; }

    bool Add(float start, std::shared_ptr<TweenCore> tween);
    bool AddCallback(float start, std::function<void()> fn);
    void AddInterval(float seconds);

    std::vector<Entry> entries;
    float lastStart = 0.0f;

    void Release() override;

protected:
    bool Startup() override;
    void RenderPass(float from, float to, bool backwards, bool fresh, int32_t loopIndex) override;
    void OnKilled() override;

private:
    bool CanAdd() const;
    float TimelineTime(float passTime, bool backwards) const;
    static float EntryLength(const TweenCore& t);
    void GotoNested(TweenCore& child, float local);
};

}  // namespace detail

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    // The settings of `Tween`, returning the sequence for chaining.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int32_t loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(bool unscaled) { return Self(Tween::SetUpdate(unscaled)); }
    Sequence& SetTarget(const Object* target) { return Self(Tween::SetTarget(target)); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnKill(std::function<void()> fn) { return Self(Tween::OnKill(std::move(fn))); }
    Sequence& OnStepComplete(std::function<void()> fn) { return Self(Tween::OnStepComplete(std::move(fn))); }

private:
    detail::SequenceCore* Seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }
    Sequence& Self(Tween&) { return *this; }
    bool Adopt(const Tween& tween);
};

}  // namespace engine
