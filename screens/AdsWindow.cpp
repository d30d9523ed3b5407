#include "screens/AdsWindow.h"

#include <utility>

#include "framework/Singleton.h"

namespace {
// Kept as a singleton so every test starts with the window closed.
class AdsWindowState : public Singleton<AdsWindowState> {
public:
    std::optional<ADRewardType> kind;
    std::function<void()> callback;
    int openCount = 0;
    std::vector<int64_t> offlineOffers;
};
}  // namespace

void AdsWindow::OpenWindow(ADRewardType kind, std::function<void()> callback) {
    AdsWindowState& state = AdsWindowState::Instance();
    state.kind = kind;
    state.callback = std::move(callback);
    state.openCount += 1;
}

void AdsWindow::GrantReward() {
    AdsWindowState& state = AdsWindowState::Instance();
    std::function<void()> callback = std::move(state.callback);
    state.callback = nullptr;
    state.kind.reset();
    if (callback) callback();
}

void AdsWindow::Close() {
    AdsWindowState& state = AdsWindowState::Instance();
    state.callback = nullptr;
    state.kind.reset();
}

std::optional<ADRewardType> AdsWindow::OpenKind() {
    return AdsWindowState::Instance().kind;
}

int AdsWindow::OpenCount() {
    return AdsWindowState::Instance().openCount;
}

void AdsWindow::OpenOfflineWindow(int64_t offlineSeconds) {
    AdsWindowState::Instance().offlineOffers.push_back(offlineSeconds);
}

const std::vector<int64_t>& AdsWindow::OfflineOffers() {
    return AdsWindowState::Instance().offlineOffers;
}
