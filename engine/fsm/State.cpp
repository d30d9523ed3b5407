#include "engine/fsm/State.h"

#include "engine/fsm/MachineBase.h"

namespace engine::fsm {

State::State(Options options)
    : onEnter_(std::move(options.onEnter)),
      onLogic_(std::move(options.onLogic)),
      onExit_(std::move(options.onExit)),
      canExit_(std::move(options.canExit)),
      needsExitTime_(options.needsExitTime),
      isGhostState_(options.isGhostState) {}

State::State(Action onEnter, Action onLogic, Action onExit, CanExit canExit, bool needsExitTime,
             bool isGhostState)
    : onEnter_(std::move(onEnter)),
      onLogic_(std::move(onLogic)),
      onExit_(std::move(onExit)),
      canExit_(std::move(canExit)),
      needsExitTime_(needsExitTime),
      isGhostState_(isGhostState) {}

void State::OnEnter() {
    if (onEnter_) onEnter_(*this);
}

void State::OnLogic() {
    if (onLogic_) onLogic_(*this);
    // The logic action may itself have changed the machine's state; only the state still active may declare.
    if (needsExitTime_ && canExit_ && fsm_ != nullptr && fsm_->HasPendingTransition() && IsActive() &&
        canExit_(*this)) {
        fsm_->StateCanExit();
    }
}

void State::OnExit() {
    if (onExit_) onExit_(*this);
}

void State::OnExitRequest() {
    if (fsm_ != nullptr && CanExitNow()) fsm_->StateCanExit();
}

bool State::IsActive() const {
    return fsm_ != nullptr && fsm_->ActiveState() == this;
}

bool State::CanExitNow() {
    return canExit_ && canExit_(*this);
}

}  // namespace engine::fsm
