#pragma once
// The game's road to adverts and to the publisher's custom analytics events.
//
// A rewarded bonus asks `ShowRewardAD` with its `ADRewardType` (whose name is the advert's placement) and a
// done callback that pays the bonus. The request goes to the publisher's `AdManager`, which runs the done
// callback on the main thread 0.1 s of real time after the reward. A refused, failed or cancelled advert
// runs nothing that grants: the game's callers pass no failure callback, so they are told nothing and the
// screen that asked stays as it was. With no rewarded advert ready the player sees the tip
// "Not AD Ready,Please Wait!" (the request is still made, and the publisher refuses it).
//
// `Init` registers the relays of four bus messages to analytics: `BuildingUnlock` ("BuildingUnlock", or
// "MeteoriteBuild" for a stage of the meteorite mine; world id and part), `UpgradeLvInit` and `UpgradeLvUp`
// ("UpgradeLv"; world id, upgrade, level) and `UnlockWorld` ("UnlockWorld"; world id). A message whose
// arguments do not read is logged by the bus and not reported.
//
// An interstitial (`ShowInterstitialAD`, no placement) is asked for when a few screens close; whether one is
// shown is the publisher's decision. `Event` reports any custom analytics event. Banners are not used.
//
// The daily reward-plus counters of `CompleteBuild` and `Spin` are saved under "Reward_Plus_" + the type's
// name, capped at 15 a day; the clock's day change resets them (`ResetRewardPlusCount`), and every change
// sends `RewadPlusCountChange`. Nothing in the game raises them yet.
//
// Singleton; the operations are static and act on the one instance. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Arg.h"
#include "framework/BroadcastCallBack.h"
#include "framework/SendType.h"
#include "framework/Singleton.h"
#include "screens/ADRewardType.h"

class MyAdManager : public Singleton<MyAdManager> {
    friend class Singleton<MyAdManager>;

public:
    static constexpr const char* NOT_READY_TIP = "Not AD Ready,Please Wait!";
    static constexpr const char* REWARD_PLUS_KEY = "Reward_Plus_";
    static constexpr int32_t MaxRewardPlusCount = 15;

    // Multiplier of an advert-paid material reward (the resource package, a visitor's advert collect).
    float RewardMul = 2.0f;
    // Multiplier of a visitor's free collect, which an interstitial follows.
    float InterMul = 0.4f;

    // The bonuses that carry a daily reward-plus counter, in this order.
    static const std::vector<ADRewardType>& limitRewardADList();

    // Registers the analytics relays (once; a repeat registers nothing twice). Called by the boot object.
    static void Init();
    // Requests a rewarded advert for `adType`. `done` (may be empty) runs once the player has earned the
    // reward; `failed` is the publisher's refusal callback, which the game's callers leave empty.
    static void ShowRewardAD(ADRewardType adType, std::function<void()> done, std::function<void()> failed);
    // Asks the publisher for an interstitial, without a placement name.
    static void ShowInterstitialAD();
    static bool IsRewardADReady();
    // Reports one custom analytics event.
    static void Event(const std::string& eventName, const std::vector<engine::Arg>& args);
    static void ShowBannerAD() {}
    static void HideBannerAD() {}

    // The saved count of rewarded uses today (0 when unsaved).
    static int32_t GetRewardPlusCount(ADRewardType type);
    // 15 for a type with a daily counter, 0 otherwise.
    static int32_t GetMaxLimitCount(ADRewardType type);
    static bool IsMaxRewardPlusCount(ADRewardType type);
    // Adds to the count of a type with a daily counter and sends `RewadPlusCountChange`; other types are
    // ignored.
    static void AddRewardPlusCount(ADRewardType type, int32_t n);
    // Sets every daily reward-plus counter back to 0 and sends `RewadPlusCountChange`.
    static void ResetRewardPlusCount();

    void InitMsg();
    void ClearMsg();

    // The door a rewarded request goes through: the publisher's `AdManager` unless a test puts its own in
    // place to grant or refuse on cue. Setting an empty road puts the publisher's back. Lives with the
    // instance, so a fresh game starts on the publisher's road. `interstitial`, when set, takes the
    // interstitial requests too.
    struct RewardedRoad {
        std::function<bool()> isReady;
        std::function<void(const std::string& placement, std::function<void()> done,
                           std::function<void()> failed)>
            show;
        std::function<void()> interstitial;
    };
    static void SetRewardedRoadForTests(RewardedRoad road);

    ~MyAdManager() override;

private:
    MyAdManager() = default;

    bool RoadReady() const;
    void RequestReward(const std::string& placement, std::function<void()> done,
                       std::function<void()> failed);

    void OnBuildingUnlock(const MsgArgs& args);
    void OnUpgradeLvInit(const MsgArgs& args);
    void OnUpgradeLvUp(const MsgArgs& args);
    void OnUnlockWorld(const MsgArgs& args);
    void ReportUpgrade(const MsgArgs& args, SendType kind);

    RewardedRoad testRoad;
};
