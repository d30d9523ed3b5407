// The move to the next world, end to end through the booted game and its real views: the wallet, the new
// world's points, the advert offers, the camera flight, the saved ids, the analytics report, the guard
// against a second change, and the reuse of a theme's view by a later world of the same theme.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "construction/CameraViewMgr.h"
#include "construction/CurrencyMgr.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "construction/LiftPlatformView.h"
#include "construction/NewWorldWindow.h"
#include "construction/RefMap.h"
#include "engine/core/GameObject.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/Send.h"
#include "framework/SingletonRegistry.h"
#include "framework/WindowMgr.h"
#include "publisher/services/AnalyticsManager.h"
#include "screens/ADRewardMgr.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Vector3;
namespace Analytics = Korvel::Bundles::Internal::Analytics;

// Sends the NextWorld message to a booted game and compares wallet, points, offers, saved ids and
// camera before and after. ChangeAndCheck makes one full change from whatever world is current, so
// tests can chain it; it leaves the game in the new world with the camera at rest. Restart saves
// the store and boots the next run on it, which shows what survives. The window test never sends
// the message itself but presses the window's button and watches the coins.
class WorldChangeTest : public GameFixture {
protected:
    // The next run of the game on the same store (the store flushed as the game does when it is left).
    void Restart() {
        // The flush has to come first: the next run knows the current world only from what is in
        // the store.
        LocalSave::SaveAll();
        NextRun();
    }
    // Runs whole frames until the summed time reaches `seconds`, so it can overshoot by part of a
    // frame; zero runs none.
    void Step(float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame)
            runtime->Step(Frame);
    }
    // Null when the facility has no view or its view is not a lift, so callers assert the result
    // before using it.
    static LiftPlatformView* Lift(FacilityType type) {
        return dynamic_cast<LiftPlatformView*>(FactoryViewMgr::Instance().GetViewFromFacilityType(type));
    }
    // The recorded calls add up over the whole test, so callers compare the count before and after
    // a change instead of expecting a fixed number.
    static int32_t LevelTotals() {
        int32_t n = 0;
        for (const auto& call : Analytics::AnalyticsManager::Calls())
            n += call.name == "level_Total_Count" ? 1 : 0;
        return n;
    }

    // One world change from the current world, checked in full.
    void ChangeAndCheck() {
        FactoryMgr& factories = FactoryMgr::Instance();
        const int32_t from = factories.CurWorldID();
        const int32_t to = from + 1;
        // Both balances start above zero so that a reset and a kept value can be told apart:
        // afterwards coins must read 0 and diamonds still 42.
        CurrencyMgr::Instance().SetCoin(5000.0f);
        CurrencyMgr::Instance().SetDiamond(42.0f);
        // One offer is shown beforehand, so the check that the offers are back at their start
        // covers one that has been touched.
        ADRewardMgr::Instance().infoDic().front()->Show();
        const int32_t totalsBefore = LevelTotals();

        // A second change asked for from inside the change (by the reset pass and by the unlock).
        int32_t nested = 0;
        // Counts before sending, so `nested` rises even though the request is ignored. An accepted
        // request would carry the world id past `to`.
        auto again = [&nested](const MsgArgs&) {
            ++nested;
            Send::SendMsg(SendType::NextWorld);
        };
        // Registered after the wallet was set, so a CoinChange sent by SetCoin above cannot start
        // a change too early.
        Send::RegisterMsg(SendType::CoinChange, BroadcastCallBack(this, "again-coin", again));
        Send::RegisterMsg(SendType::UnlockWorld, BroadcastCallBack(this, "again-unlock", again));
        int32_t looks = 0;
        MsgArgs look;
        Send::RegisterMsg(SendType::MoveCameraLook, BroadcastCallBack(this, "look", [&](const MsgArgs& a) {
                              ++looks;
                              look = a;
                          }));
        engine::Transform* camera = CameraViewMgr::Instance().transCamera();
        ASSERT_NE(camera, nullptr);

        // The change runs to its end inside this call: the checks below follow without a single
        // frame in between.
        Send::SendMsg(SendType::NextWorld);
        // The handlers hold references to locals of this method, so they must be gone before it
        // returns, or the next change would write to dead variables.
        Send::UnregisterAll(this);

        EXPECT_GE(nested, 1);
        EXPECT_FALSE(FactoryViewMgr::Instance().inChange);
        ASSERT_EQ(factories.CurWorldID(), to) << "the nested requests were ignored";
        EXPECT_EQ(factories.curFactoryInfo->WorldID, to);
        EXPECT_EQ(FactoryViewMgr::Instance().currentFactoryView->factoryInfo, factories.curFactoryInfo);
        EXPECT_EQ(LocalSave::GetInt(FactoryMgr::CUR_WORLD_ID_KEY, 0), to);
        // The store keeps the theme beside the world id, and the two can differ: world 4 shows the
        // first world's theme.
        EXPECT_EQ(LocalSave::GetInt(FactoryMgr::CURRENT_FACTORY_ID_KEY, 0), RefMap::ThemeOfWorld(to));
        EXPECT_TRUE(factories.curFactoryInfo->IsUnlock());

        EXPECT_EQ(CurrencyMgr::Instance().Coin(), 0.0f);
        EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 42.0f);
        // Alloy and chip points begin a new world filled to maxNum, while the energy bar point
        // begins empty.
        for (FacilityType type : {FacilityType::AlloyPoint, FacilityType::ChipPoint}) {
            LiftPlatformView* lift = Lift(type);
            ASSERT_NE(lift, nullptr);
            EXPECT_EQ(lift->liftFacilityData->Storage(), lift->liftFacilityData->maxNum) << EnumName(type);
        }
        ASSERT_NE(Lift(FacilityType::EnergyBarPoint), nullptr);
        EXPECT_EQ(Lift(FacilityType::EnergyBarPoint)->liftFacilityData->Storage(), 0);
        for (const auto& offer : ADRewardMgr::Instance().infoDic()) {
            EXPECT_EQ(offer->state, ADRewardState::Ready);
            EXPECT_EQ(offer->curTime, 0.0f);
            EXPECT_TRUE(offer->isFirst);
        }
        // Exactly one report for the change; the ignored nested requests add none.
        EXPECT_EQ(LevelTotals(), totalsBefore + 1);
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("TopDataWindow"));

        ASSERT_EQ(looks, 1);
        ASSERT_EQ(look.size(), 2u);
        EXPECT_EQ(look[0].TryGet<Vector3>(), std::optional<Vector3>(Vector3(-2.5f, 15.0f, -10.0f)));
        EXPECT_EQ(look[1].TryGet<std::string>(), std::optional<std::string>("FactoryViewMgr"));
        // The camera does not stop at the look position itself: the camera control adds an offset
        // worked out from the height, here 15.
        const Vector3 expected =
            Vector3(-2.5f, 15.0f, -10.0f) + CameraViewMgr::Instance().cameraCtrl->GetCameraLookYPos(15.0f);
        // No frame has run since the message, so the flight must still be under way; 1.2 seconds
        // of frames must then be enough to end it.
        EXPECT_TRUE(CameraViewMgr::Instance().isMoveCameraLook);
        Step(1.2f);
        EXPECT_FALSE(CameraViewMgr::Instance().isMoveCameraLook);
        EXPECT_LT(Vector3::Distance(camera->position(), expected), 1e-3f);
    }
};

// With three themes the worlds run 1, 2, 3, 4 and the last comes back to the first theme.
// Comparing both the view pointer and its object proves reuse and not an equal rebuild.
TEST_F(WorldChangeTest, ThreeChangesInARowAndTheFourthWorldReusesTheFirstThemesView) {
    Boot();
    ASSERT_EQ(RefMap::cacheMap.size(), 3u);
    FactoryView* first = FactoryViewMgr::Instance().currentFactoryView;
    ASSERT_NE(first, nullptr);
    engine::GameObject* firstObject = first->gameObject.Get();
    ChangeAndCheck();
    EXPECT_FALSE(firstObject->activeSelf()) << "the old world is hidden";
    ChangeAndCheck();
    ChangeAndCheck();
    ASSERT_EQ(FactoryMgr::Instance().CurWorldID(), 4);
    EXPECT_EQ(FactoryViewMgr::Instance().currentFactoryView, first);
    EXPECT_EQ(first->gameObject.Get(), firstObject);
    EXPECT_TRUE(firstObject->activeSelf());
    EXPECT_EQ(first->factoryInfo->WorldID, 4);
    // Four worlds were visited but only three views exist, one for each theme.
    EXPECT_EQ(FactoryViewMgr::Instance().factoryViewDic.size(), 3u);
    EXPECT_EQ(FactoryViewMgr::Instance().changeCount, 3);
}

// Goes from 1 to 2, restarts, then from 2 to 3. Both ids must already be 2 after the boot, before
// another change is asked for.
TEST_F(WorldChangeTest, AChangeAfterARestartStartsFromTheSavedWorld) {
    Boot();
    ChangeAndCheck();
    Restart();
    ASSERT_EQ(FactoryMgr::Instance().CurWorldID(), 2);
    ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    ChangeAndCheck();
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), 3);
}

TEST_F(WorldChangeTest, TheNextWorldWindowRefusesWithoutPayingWhenTheChangeCannotRun) {
    Boot();
    FactoryViewMgr& views = FactoryViewMgr::Instance();
    EXPECT_TRUE(views.CanChangeWorld());
    auto* window = WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    ASSERT_NE(window, nullptr);
    // The price lies below the 500 coins set next, so a refusal cannot come from a lack of money.
    window->CoinCost = 100.0f;
    CurrencyMgr::Instance().SetCoin(500.0f);

    views.inChange = true;  // a change already running
    EXPECT_FALSE(views.CanChangeWorld());
    window->OnBtnGoClick();
    EXPECT_EQ(CurrencyMgr::Instance().Coin(), 500.0f);
    EXPECT_FALSE(window->goAccepted());
    views.inChange = false;

    // The next world's theme has no scene to show.
    const_cast<RefMap*>(RefMap::cacheMap.Find(2))->MapName = "Factory_missing";
    // The running-change flag is off again here, so only the map name can make this refusal.
    EXPECT_FALSE(views.CanChangeWorld());
    window->OnBtnGoClick();
    EXPECT_EQ(CurrencyMgr::Instance().Coin(), 500.0f);
    EXPECT_TRUE(log.Contains("the next world cannot be reached now; nothing paid"));

    // With the name back the same window goes through, so the refusals left nothing behind; the
    // price is taken once, 500 - 100 = 400.
    const_cast<RefMap*>(RefMap::cacheMap.Find(2))->MapName = "Factory_2_1";
    EXPECT_TRUE(views.CanChangeWorld());
    window->OnBtnGoClick();
    EXPECT_EQ(CurrencyMgr::Instance().Coin(), 400.0f);
    EXPECT_TRUE(window->goAccepted());
}

}  // namespace
