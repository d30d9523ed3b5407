#pragma once
// The per-runtime scheduler of routines (a runtime service). Behaviours start and stop routines through
// their own methods; this class is what the frame loop and the waits talk to.
//
// In the routine phase of each frame it resumes, in start order, every routine whose wait is over (next
// frame, game-time and real-time seconds, predicates); routines waiting for the end of the frame resume in
// the end-of-frame phase. A routine waiting on another resumes as soon as that one ends.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler : public RuntimeService {
public:
    explicit RoutineScheduler(Runtime& runtime);
    ~RoutineScheduler() override;

    static RoutineScheduler* Current();

    RoutineHandle Start(Behaviour* host, Routine routine);
    void Stop(const std::shared_ptr<detail::RoutineState>& state);
    void StopAll(Behaviour* host);
    // Stops every running routine of `host` started under `name`.
    void StopNamed(Behaviour* host, std::string_view name);
    size_t activeCount() const;

    // Called by the waits (through detail::AwaitRoutine).
    void AddWaiter(detail::RoutineState* waiter, const std::shared_ptr<detail::RoutineState>& target);
    bool inEndOfFrame() const { return inEndOfFrame_; }

private:
    void Tick(bool endOfFrame);
    bool Ready(detail::RoutineState& s, bool endOfFrame) const;
    void Resume(const std::shared_ptr<detail::RoutineState>& s);
    void Finish(const std::shared_ptr<detail::RoutineState>& s);
    void DrainReady();
    void Compact();

    Runtime& runtime_;
    std::vector<std::shared_ptr<detail::RoutineState>> active_;
    std::vector<std::weak_ptr<detail::RoutineState>> ready_;
    Runtime::HookId routineHook_ = 0;
    Runtime::HookId endOfFrameHook_ = 0;
    uint64_t nextId_ = 1;
    int32_t depth_ = 0;
    size_t dead_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
