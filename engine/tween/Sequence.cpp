/*
 * Builds a timeline of child tweens and callbacks and plays it as a single tween. The Sequence
 * handle checks and adopts a child, then SequenceCore stores it as an entry with a start time and
 * extends the duration. Startup sorts the entries, and from then on RenderPass turns the time
 * within a pass into timeline time and moves the children to it through GotoNested. Building must
 * be finished before the start, as later additions are refused. The duration and lastStart carry
 * the building state from one call to the next.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace detail {

// The delay counts once, not per pass: delay 0.5, duration 1 and 3 loops take 3.5. Endless loops
// count as one pass, so the length stays finite.
float SequenceCore::EntryLength(const TweenCore& t) {
    const int32_t passes = t.loops < 0 ? 1 : std::max(t.loops, 1);
    return t.delay + t.duration * static_cast<float>(passes);
}

bool SequenceCore::CanAdd() const {
    if (!alive) return false;
    if (started) {
        Log::Warning("Sequence: the timeline is fixed once the sequence has started; addition ignored");
        return false;
    }
    return true;
}

bool SequenceCore::Add(float start, std::shared_ptr<TweenCore> tween) {
    if (!CanAdd()) return false;
    const float length = EntryLength(*tween);
    entries.push_back(Entry{start, static_cast<int32_t>(entries.size()), std::move(tween), nullptr});
    duration = std::max(duration, start + length);
    // Join reads this. AddCallback leaves it alone, so a Join after a callback still lines up with
    // the last tween.
    lastStart = start;
    return true;
}

bool SequenceCore::AddCallback(float start, std::function<void()> fn) {
    if (!CanAdd()) return false;
    entries.push_back(Entry{start, static_cast<int32_t>(entries.size()), nullptr, std::move(fn)});
    // A callback placed past the end lengthens the timeline, otherwise it would not be reached.
    duration = std::max(duration, start);
    return true;
}

void SequenceCore::AddInterval(float seconds) {
    if (!CanAdd() || seconds <= 0.0f) return;
    // A gap has no entry; the longer duration alone moves the start of the next Append.
    duration += seconds;
}

bool SequenceCore::Startup() {
    // Entries are in the order of the calls until here, while Insert and Prepend may give earlier
    // times. RenderPass relies on the sorted order to run what is due in sequence.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.start < b.start || (a.start == b.start && a.order < b.order);
    });
    return true;
}

// Going backwards mirrors the time before the ease is applied: with duration 4 and Linear, pass
// time 1 becomes 3. The ends skip the ease, so the last entries are reached exactly. An empty or
// zero-length timeline stays at 0.
float SequenceCore::TimelineTime(float passTime, bool backwards) const {
    if (duration <= 0.0f) return 0.0f;
    float f = passTime / duration;
    if (backwards) f = 1.0f - f;
    if (f <= 0.0f) return 0.0f;
    if (f >= 1.0f) return duration;
    return EaseEvaluate(ease, f) * duration;
}

void SequenceCore::GotoNested(TweenCore& child, float local) {
    if (child.TargetDestroyed()) {
        // Its object is gone: the child is dropped silently, the rest of the timeline plays on.
        child.KillNow(true);
        return;
    }
    if (!child.alive) return;
    if (local < child.delay) {
        // A started child that is moved back into its delay returns to its start. One that has not
        // started is left alone, so it does not begin before its delay is over.
        if (child.started) child.Goto(0.0f);
        return;
    }
    // With delay 0.5, a local time of 0.75 is 0.25 into the child.
    child.Goto(local - child.delay);
}

void SequenceCore::RenderPass(float from, float to, bool backwards, bool fresh, int32_t loopIndex) {
    if (fresh && loopIndex > 0 && loopType == LoopType::Restart) {
        // A new pass starts from the beginning: rewind children last to first, so that the earliest
        // child's start values are what remains.
        for (auto it = entries.rbegin(); it != entries.rend() && alive; ++it) {
            if (it->tween && it->tween->started) GotoNested(*it->tween, 0.0f);
        }
    }
    const float tFrom = TimelineTime(from, backwards);
    const float tTo = TimelineTime(to, backwards);
    if (!backwards) {
        for (auto& e : entries) {
            if (!alive) return;
            if (!e.tween) {
                // The range leaves out its lower end except on a fresh pass, so a callback on a
                // step boundary runs once. For one at 1.0, the step 0.5 to 1.0 runs it and 1.0 to
                // 1.5 does not; one at 0 runs thanks to the fresh case.
                const bool due = (fresh ? e.start >= tFrom : e.start > tFrom) && e.start <= tTo;
                if (due && e.callback) e.callback();
                continue;
            }
            const float local = tTo - e.start;
            if (local < 0.0f) continue;  // not reached in this pass (rewound at its start)
            // The clamp takes a child that a long step has jumped over to its own end, so its
            // final value is still applied.
            GotoNested(*e.tween, std::clamp(local, 0.0f, EntryLength(*e.tween)));
        }
        return;
    }
    // Last to first, so where children move the same property the earlier one has the final say.
    // Those ahead of the playhead clamp to 0 and return to their start; callbacks are skipped.
    for (auto it = entries.rbegin(); it != entries.rend() && alive; ++it) {
        if (!it->tween || !it->tween->started) continue;
        GotoNested(*it->tween, std::clamp(tTo - it->start, 0.0f, EntryLength(*it->tween)));
    }
}

void SequenceCore::OnKilled() {
    for (auto& e : entries) {
        if (e.tween) e.tween->KillNow(true);
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    // The list is emptied before the children are released, so anything that runs during their
    // release finds no entries.
    auto old = std::move(entries);
    entries.clear();
    for (auto& e : old) {
        if (e.tween) e.tween->Release();
    }
}

}  // namespace detail

// All refusals come before the first change, so a refused tween keeps its settings. The started
// test repeats the one in CanAdd because a child marked as nested and then refused by Add would
// belong to no timeline.
bool Sequence::Adopt(const Tween& tween) {
    auto* seq = Seq();
    detail::TweenCore* child = tween.Core();
    if (seq == nullptr || !seq->alive) return false;
    if (seq->started) {
        Log::Warning("Sequence: the timeline is fixed once the sequence has started; addition ignored");
        return false;
    }
    if (child == nullptr || !child->alive) {
        Log::Warning("Sequence: cannot add an empty or finished tween");
        return false;
    }
    if (child == seq) {
        Log::Warning("Sequence: cannot add a sequence to itself");
        return false;
    }
    if (child->nested || child->started) {
        Log::Warning("Sequence: cannot add a tween that is already nested or running");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: a tween inside a sequence cannot loop for ever; it plays once");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning("Sequence: speed-based tweens inside a sequence keep their value as a duration");
        // A speed of 5 units per second is from now on read as 5 seconds.
        child->speedBased = false;
    }
    child->nested = true;
    child->manager = nullptr;
    return true;
}

// Tweens of 1 s and 2 s start at 0 and 1 and give a duration of 3. An empty handle is refused by
// Adopt before Seq() is dereferenced.
Sequence& Sequence::Append(const Tween& tween) {
    if (Adopt(tween)) {
        Seq()->Add(Seq()->duration, tween.SharedCore());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Adopt(tween)) {
        Seq()->Add(Seq()->lastStart, tween.SharedCore());
    }
    return *this;
}

// Negative times become 0. The time also becomes lastStart, so a following Join starts together
// with the inserted tween.
Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (Adopt(tween)) {
        Seq()->Add(std::max(0.0f, atTime), tween.SharedCore());
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    auto* seq = Seq();
    if (!Adopt(tween)) return *this;
    const auto& child = tween.SharedCore();
    const int32_t passes = child->loops < 0 ? 1 : std::max(child->loops, 1);
    const float length = child->delay + child->duration * static_cast<float>(passes);
    // With an entry at 0 in a timeline of 1 s, prepending 2 s moves it to 2 and the duration to 3.
    // Add then puts the child at 0 and sets lastStart to 0, so a following Join runs beside the
    // prepended tween.
    for (auto& e : seq->entries)
        e.start += length;
    seq->duration += length;
    seq->Add(0.0f, child);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Seq() != nullptr) Seq()->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto* seq = Seq();
    if (seq == nullptr || !seq->alive || seq->started || seconds <= 0.0f) return *this;
    for (auto& e : seq->entries)
        e.start += seconds;
    seq->duration += seconds;
    // lastStart moves with the entries, or the next Join would start too early by the length of
    // the gap.
    seq->lastStart += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The callback takes no time, so a tween appended next shares its start; the later order
    // number makes it run after the callback.
    if (Seq() != nullptr) Seq()->AddCallback(Seq()->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (Seq() != nullptr) Seq()->AddCallback(std::max(0.0f, atTime), std::move(fn));
    return *this;
}

}  // namespace engine
