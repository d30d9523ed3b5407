/*
 * Routes advert requests, keeps the daily reward counters and forwards game messages to analytics.
 * An advert request goes to the test road where one is set, otherwise to the publisher's
 * AdManager, provided a scene is running. The counters live in LocalSave rather than in the
 * instance, so the static methods read and write them directly. The relays work only between
 * InitMsg and ClearMsg, and each checks its message's arguments before it reports an event.
 */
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

// The registered handlers point at this instance, so they are removed before it goes, unless the
// bus itself no longer exists.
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

// Mirrors InitMsg pair by pair; a message added there needs its line here too, or the bus keeps a
// handler to a destroyed object.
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

// Each function of the test road is checked on its own, so a road that sets only show still takes
// its readiness from the publisher.
bool MyAdManager::RoadReady() const {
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
        // Without a scene the failure callback runs at once, inside this call, and done never
        // runs.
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
    // The tip does not end the call: the request below still goes out, and that is what lets the
    // failure callback run.
    if (!self.RoadReady()) KVMsgTipWindow::ShowTip(NOT_READY_TIP, {});
    self.RequestReward(std::string(engine::EnumName(adType)), std::move(forward), std::move(failed));
}

bool MyAdManager::IsRewardADReady() {
    return Instance().RoadReady();
}

void MyAdManager::ShowInterstitialAD() {
    MyAdManager& self = Instance();
    if (self.testRoad.interstitial) {
        self.testRoad.interstitial();
        return;
    }
    if (engine::Runtime::Current() == nullptr) {
        engine::Log::Error("MyAdManager: no scene is running, interstitial not requested");
        return;
    }
    AdManager::Instance().ShowInterstitialAD(std::string());
}

void MyAdManager::Event(const std::string& eventName, const std::vector<engine::Arg>& args) {
    SDKBundle::TrackCustomEvent(eventName, args);
}

// ---- Daily reward-plus counters ----

namespace {
bool HasDailyCounter(ADRewardType type) {
    for (ADRewardType listed : MyAdManager::limitRewardADList())
        if (listed == type) return true;
    return false;
}
// For Spin the key is "Reward_Plus_Spin". The enum name is part of the saved key, so renaming a
// value makes its stored count read as 0.
std::string RewardPlusKey(ADRewardType type) {
    return std::string(MyAdManager::REWARD_PLUS_KEY) + std::string(engine::EnumName(type));
}
}  // namespace

int32_t MyAdManager::GetRewardPlusCount(ADRewardType type) {
    return LocalSave::GetInt(RewardPlusKey(type), 0);
}

int32_t MyAdManager::GetMaxLimitCount(ADRewardType type) {
    return HasDailyCounter(type) ? MaxRewardPlusCount : 0;
}

// The counter test comes first because types without one have a limit of 0, and a plain comparison
// of 0 with 0 would report them as full.
bool MyAdManager::IsMaxRewardPlusCount(ADRewardType type) {
    return HasDailyCounter(type) && GetRewardPlusCount(type) >= MaxRewardPlusCount;
}

void MyAdManager::AddRewardPlusCount(ADRewardType type, int32_t n) {
    if (!HasDailyCounter(type)) return;
    // The sum is stored without clamping: 14 plus 3 saves 17, which IsMaxRewardPlusCount still
    // reports as full because it compares with >=. Saving before the message lets listeners read
    // the new count.
    LocalSave::SetInt(RewardPlusKey(type), GetRewardPlusCount(type) + n);
    Send::SendMsg(SendType::RewadPlusCountChange);
}

void MyAdManager::ResetRewardPlusCount() {
    for (ADRewardType type : limitRewardADList())
        LocalSave::SetInt(RewardPlusKey(type), 0);
    // Sent once, after the whole list is zeroed, so no listener sees one counter reset and another
    // not.
    Send::SendMsg(SendType::RewadPlusCountChange);
}

// ---- Analytics relays ----

void MyAdManager::OnBuildingUnlock(const MsgArgs& args) {
    auto world = Send::Read<int32_t>(args, 0, SendType::BuildingUnlock);
    auto meteorite = Send::Read<bool>(args, 1, SendType::BuildingUnlock);
    auto part = Send::Read<BuildingUnlockedItem>(args, 2, SendType::BuildingUnlock);
    // All three arguments must read, or nothing is reported. The meteorite flag only picks the
    // event name and is not sent along.
    if (!world || !meteorite || !part) return;
    Event(*meteorite ? "MeteoriteBuild" : "BuildingUnlock", std::vector<engine::Arg>{*world, *part});
}

// Shared by both upgrade messages; kind is used only for reading the arguments, so the two arrive
// in analytics under the same event name.
void MyAdManager::ReportUpgrade(const MsgArgs& args, SendType kind) {
    auto world = Send::Read<int32_t>(args, 0, kind);
    auto upgrade = Send::Read<UpgradeType>(args, 1, kind);
    auto level = Send::Read<int32_t>(args, 2, kind);
    if (!world || !upgrade || !level) return;
    Event("UpgradeLv", std::vector<engine::Arg>{*world, *upgrade, *level});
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
    Event("UnlockWorld", std::vector<engine::Arg>{*world});
}
