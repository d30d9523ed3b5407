#include "screens/MyAdManager.h"

#include <utility>

#include "construction/BuildingUnlockedItem.h"
#include "engine/core/Arg.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/text/Enum.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "publisher/ads/AdManager.h"
#include "publisher/services/SDKBundle.h"
#include "research/UpgradeType.h"
#include "screens/KVMsgTipWindow.h"

const std::vector<ADRewardType>& MyAdManager::limitRewardADList() {
    static const std::vector<ADRewardType> list{ADRewardType::CompleteBuild, ADRewardType::Spin};
    return list;
}

MyAdManager::~MyAdManager() {
    if (Send::HasInstance()) ClearMsg();
}

void MyAdManager::Init() {
    Instance().InitMsg();
}

void MyAdManager::InitMsg() {
    Send::RegisterMsg(SendType::BuildingUnlock, {this, &MyAdManager::OnBuildingUnlock});
    Send::RegisterMsg(SendType::UpgradeLvInit, {this, &MyAdManager::OnUpgradeLvInit});
    Send::RegisterMsg(SendType::UpgradeLvUp, {this, &MyAdManager::OnUpgradeLvUp});
    Send::RegisterMsg(SendType::UnlockWorld, {this, &MyAdManager::OnUnlockWorld});
}

void MyAdManager::ClearMsg() {
    Send::UnregisterMsg(SendType::BuildingUnlock, {this, &MyAdManager::OnBuildingUnlock});
    Send::UnregisterMsg(SendType::UpgradeLvInit, {this, &MyAdManager::OnUpgradeLvInit});
    Send::UnregisterMsg(SendType::UpgradeLvUp, {this, &MyAdManager::OnUpgradeLvUp});
    Send::UnregisterMsg(SendType::UnlockWorld, {this, &MyAdManager::OnUnlockWorld});
}

// ---- Rewarded adverts ----

void MyAdManager::SetRewardedRoadForTests(RewardedRoad road) {
    Instance().testRoad = std::move(road);
}

bool MyAdManager::IsRewardADReady() const {
    if (testRoad.isReady) return testRoad.isReady();
    // The publisher's manager lives in the scene; with no scene running there is nothing to show.
    if (engine::Runtime::Current() == nullptr) return false;
    return AdManager::Instance().IsRewardADReady();
}

void MyAdManager::RequestReward(const std::string& placement, std::function<void()> done,
                                std::function<void()> failed) {
    if (testRoad.show) {
        testRoad.show(placement, std::move(done), std::move(failed));
        return;
    }
    if (engine::Runtime::Current() == nullptr) {
        engine::Log::Error("MyAdManager: no scene is running, rewarded advert " + placement +
                           " not requested");
        if (failed) failed();
        return;
    }
    AdManager::Instance().ShowRewardAD(placement, std::move(done), std::move(failed));
}

void MyAdManager::ShowRewardAD(ADRewardType adType, std::function<void()> done,
                               std::function<void()> failed) {
    MyAdManager& self = Instance();
    // A missing done callback is allowed: the advert still plays, and its reward pays nothing.
    std::function<void()> forward = [done = std::move(done)] {
        if (done) done();
    };
    if (!self.IsRewardADReady()) KVMsgTipWindow::ShowTip(NOT_READY_TIP, {});
    self.RequestReward(std::string(engine::EnumName(adType)), std::move(forward), std::move(failed));
}

// ---- Daily reward-plus counters ----

void MyAdManager::ResetRewardPlusCount() {
    for (ADRewardType type : limitRewardADList())
        LocalSave::SetInt(std::string(REWARD_PLUS_KEY) + std::string(engine::EnumName(type)), 0);
    Send::SendMsg(SendType::RewadPlusCountChange);
}

// ---- Analytics relays ----

void MyAdManager::OnBuildingUnlock(const MsgArgs& args) {
    auto world = Send::Read<int32_t>(args, 0, SendType::BuildingUnlock);
    auto meteorite = Send::Read<bool>(args, 1, SendType::BuildingUnlock);
    auto part = Send::Read<BuildingUnlockedItem>(args, 2, SendType::BuildingUnlock);
    if (!world || !meteorite || !part) return;
    SDKBundle::TrackCustomEvent(*meteorite ? "MeteoriteBuild" : "BuildingUnlock",
                                std::vector<engine::Arg>{*world, *part});
}

void MyAdManager::ReportUpgrade(const MsgArgs& args, SendType kind) {
    auto world = Send::Read<int32_t>(args, 0, kind);
    auto upgrade = Send::Read<UpgradeType>(args, 1, kind);
    auto level = Send::Read<int32_t>(args, 2, kind);
    if (!world || !upgrade || !level) return;
    SDKBundle::TrackCustomEvent("UpgradeLv", std::vector<engine::Arg>{*world, *upgrade, *level});
}

void MyAdManager::OnUpgradeLvInit(const MsgArgs& args) {
    ReportUpgrade(args, SendType::UpgradeLvInit);
}

void MyAdManager::OnUpgradeLvUp(const MsgArgs& args) {
    ReportUpgrade(args, SendType::UpgradeLvUp);
}

void MyAdManager::OnUnlockWorld(const MsgArgs& args) {
    auto world = Send::Read<int32_t>(args, 0, SendType::UnlockWorld);
    if (!world) return;
    SDKBundle::TrackCustomEvent("UnlockWorld", std::vector<engine::Arg>{*world});
}
