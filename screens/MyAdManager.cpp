#include "screens/MyAdManager.h"

#include <utility>

#include "framework/Send.h"
#include "framework/Singleton.h"

namespace {
class AdRequestState : public Singleton<AdRequestState> {
public:
    std::optional<ADRewardType> kind;
    std::function<void()> done;
    std::function<void()> failed;
};
}  // namespace

void MyAdManager::ShowRewardAD(ADRewardType kind, std::function<void()> done, std::function<void()> failed) {
    AdRequestState& state = AdRequestState::Instance();
    state.kind = kind;
    state.done = std::move(done);
    state.failed = std::move(failed);
}

std::optional<ADRewardType> MyAdManager::PendingKind() {
    return AdRequestState::Instance().kind;
}

void MyAdManager::RewardPending() {
    AdRequestState& state = AdRequestState::Instance();
    std::function<void()> done = std::move(state.done);
    state.kind.reset();
    state.done = nullptr;
    state.failed = nullptr;
    if (done) done();
}

void MyAdManager::FailPending() {
    AdRequestState& state = AdRequestState::Instance();
    std::function<void()> failed = std::move(state.failed);
    state.kind.reset();
    state.done = nullptr;
    state.failed = nullptr;
    if (failed) failed();
}

void MyAdManager::ResetRewardPlusCount() {
    Send::SendMsg(SendType::RewadPlusCountChange);
}
