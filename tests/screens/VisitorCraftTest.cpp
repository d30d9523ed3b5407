// The visitors' crafts on the booted game, frame by frame: the UFO's trip with its alien, the satellite and
// autobots unloading, what they drop into the lifts, and a world change in the middle of a visit.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "construction/FacilityStorageData.h"
#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "construction/LiftPlatformView.h"
#include "engine/core/Transform.h"
#include "framework/Launch.h"
#include "framework/LocalSave.h"
#include "framework/PointMgr.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "screens/AlienCtrl.h"
#include "screens/FighterCtrl.h"
#include "screens/GoldItemWindow.h"
#include "screens/MyAdManager.h"
#include "screens/SatelliteMgr.h"
#include "tests/support/GameFixture.h"

namespace {

using E = EnumCurrencyType;
using FT = FighterType;
// Seconds of game time per frame: a limit of 200 frames is 20 seconds, one of 4000 is 400.
constexpr float Dt = 0.1f;

// Shared ground for the visitor tests. Each test calls BootGame first, since View, Stock and Alien
// all read the world that the boot makes. Trips are then driven one frame at a time, and the state
// machines are read between frames.
class VisitorCraftTest : public GameFixture {
protected:
    void BootGame() {
        LocalSave::SetInt(Engine::Launch::FirstLaunchKey, 0);
        Boot();
        // Registered after Boot and before any trip starts, so no ResetTip of a visit is missed. A
        // message whose first argument does not read as a FighterType is not recorded.
        Send::RegisterMsg(SendType::ResetTip, BroadcastCallBack(this, "resets", [this](const MsgArgs& a) {
                              if (auto t = Send::Read<FighterType>(a, 0, SendType::ResetTip))
                                  resets.push_back(*t);
                          }));
        ASSERT_NE(View(), nullptr);
    }
    // Looked up on each call, so after NextFactor it gives the view that is current then, not the
    // one from the boot.
    static FactoryView* View() { return FactoryViewMgr::Instance().currentFactoryView; }
    // Gives the stock of the current world's lift for that material, or null if the view found is
    // not a lift. To follow a lift across a world change, keep the pointer from before it.
    static FacilityStorageData* Stock(E type) {
        auto* lift =
            dynamic_cast<LiftPlatformView*>(FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(type));
        return lift != nullptr ? lift->liftFacilityData : nullptr;
    }
    AlienCtrl& Alien() { return *dynamic_cast<AlienCtrl*>(View()->GetFighterCtrl(FT::Alien)); }
    void Step(int32_t frames = 1) {
        for (int32_t i = 0; i < frames; ++i)
            runtime->Step(Dt);
    }
    // Tests the condition before each step, so a state already reached costs no frame, and once
    // more after the last step. As the condition runs once per frame, tests also put checks in it
    // that must hold throughout a trip.
    template <class F>
    bool StepUntil(F done, int32_t maxFrames) {
        for (int32_t i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The order is alloy, chip, energy bar, as in the expected arrays. The counts run on from trip
    // to trip, so a test with several trips takes a snapshot first and compares the difference.
    static std::array<int32_t, 3> Landed(const VisitorDrop& drop) {
        return {drop.Landed(E::Alloy), drop.Landed(E::Chip), drop.Landed(E::EnergyBar)};
    }
    static std::array<int32_t, 3> Minus(std::array<int32_t, 3> a, std::array<int32_t, 3> b) {
        return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    }

    // Kinds named by ResetTip in order of arrival; comparing the whole list checks both the kind
    // and that it came once.
    std::vector<FighterType> resets;
};

TEST_F(VisitorCraftTest, TheWorldViewMakesOneVisitorPerKindAndNoneForGold) {
    BootGame();
    FactoryView& view = *View();
    IFighterCtrl* satellite = view.GetFighterCtrl(FT::Satellite);
    IFighterCtrl* alien = view.GetFighterCtrl(FT::Alien);
    IFighterCtrl* autobots = view.GetFighterCtrl(FT::Autobots);
    ASSERT_NE(dynamic_cast<FighterCtrl*>(satellite), nullptr);
    ASSERT_NE(dynamic_cast<AlienCtrl*>(alien), nullptr);
    ASSERT_NE(dynamic_cast<FighterTCtrl*>(autobots), nullptr);
    // A FighterTCtrl also passes as a FighterCtrl, so this check is what tells the satellite's
    // class from the autobots'.
    EXPECT_EQ(dynamic_cast<FighterTCtrl*>(satellite), nullptr);
    EXPECT_EQ(view.GetFighterCtrl(FT::Alien), alien) << "made once";
    EXPECT_EQ(view.GetFighterCtrl(FT::Gold), nullptr);
    EXPECT_EQ(view.GetFighterCtrl(FT::End), nullptr);
    EXPECT_TRUE(log.Contains("no visitor in the world for Gold"));
    // The view's map owns the controllers; GetFighterCtrl hands out plain pointers to the same
    // objects.
    for (IFighterCtrl* c : {satellite, alien, autobots})
        EXPECT_EQ(view.dicFighter.at(c->GetFighterType()).get(), c);

    // The models and the anchors the trips need are in the world.
    auto& a = *dynamic_cast<AlienCtrl*>(alien);
    EXPECT_NE(a.transAlienPoint.Get(), nullptr);
    EXPECT_NE(a.transResPoint.Get(), nullptr);
    EXPECT_NE(a.parUFOPar.Get(), nullptr);
    EXPECT_NE(a.transShadow.Get(), nullptr);
    EXPECT_NE(a.aniAlien.Get(), nullptr);
    // UFO and alien stay hidden until the first Show.
    EXPECT_FALSE(a.objUFO->activeSelf());
    EXPECT_FALSE(a.objAlien->activeSelf());
    EXPECT_EQ(dynamic_cast<FighterCtrl*>(satellite)->GetModelCatalog(), "Worker/Fighter");
    EXPECT_EQ(dynamic_cast<FighterCtrl*>(autobots)->GetModelCatalog(), "Worker/Fighter_T");
    // With a single model, the gradual shedding of parts during unloading could not be seen.
    for (IFighterCtrl* c : {satellite, autobots})
        EXPECT_GT(dynamic_cast<FighterCtrl*>(c)->transModels.size(), 1u);
    for (const char* point : {"FighterCamera", "FighterStart", "FighterMid", "FighterTurn", "FighterEnd",
                              "AlienPutPoint", "UFOPlat", "UFOHomeMid", "UFOHome", "AlienDancePoint"})
        EXPECT_NE(view.pointMgr->GetPointProxy(point), nullptr) << point;
}

TEST_F(VisitorCraftTest, AnAlienTripDropsTheEighteenthOfEachRewardEighteenTimesAndFreesTheKindOnce) {
    struct Case {
        const char* name;
        float alloy, chip, energy;
        std::array<int32_t, 3> total;  // 18 × int(reward / 18)
        // What one run brings, int(reward / 18): 100 alloy gives 5 and 50 chips give 2. Over 18
        // runs that makes 90 and 36, and the remainders of 10 and 14 are never dropped.
        std::array<int32_t, 3> firstRun;
    };
    const std::vector<Case> cases = {
        {"360 each: 14 single units, then the rest of 6 in one flight",
         360,
         360,
         360,
         {360, 360, 360},
         {20, 20, 20}},
        {"below 18 drops nothing but still makes every run", 17, 0, 17.9f, {0, 0, 0}, {0, 0, 0}},
        {"uneven, no energy", 100, 50, 0, {90, 36, 0}, {5, 2, 0}},
    };
    BootGame();
    AlienCtrl& c = Alien();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The same alien flies all cases, so the messages and landed counts of the case before
        // must not leak into this one.
        resets.clear();
        const auto before = Landed(c.drop);
        c.Show(k.alloy, k.chip, k.energy);
        // No frame has been stepped yet: Show itself starts the trip.
        ASSERT_EQ(c.fsmUFO->ActiveStateId(), UFOState::StartMove);
        EXPECT_TRUE(c.objUFO->activeSelf());

        // The first run ends with all its units landed, also those still in the air at its last step.
        ASSERT_TRUE(StepUntil([&] { return c.fsmUFO->ActiveStateId() == UFOState::MoveHome; }, 200));
        EXPECT_EQ(c.curBackTimes, 1);
        EXPECT_EQ(Minus(Landed(c.drop), before), k.firstRun);
        EXPECT_EQ(c.drop.InAir(), 0u);
        EXPECT_NE(c.fsmAlien->ActiveStateId(), AlienState::None) << "set down and walking or dancing";
        EXPECT_TRUE(c.objAlien->activeSelf());

        // Limits the boarding checks to the first frame seen in GetAlien; the alien may change
        // state while the UFO is still in its own.
        bool fetched = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                if (c.fsmUFO->ActiveStateId() == UFOState::GetAlien && !fetched) {
                    fetched = true;
                    EXPECT_EQ(c.curBackTimes, AlienCtrl::Runs);
                    EXPECT_EQ(c.fsmAlien->ActiveStateId(), AlienState::Idle) << "it stopped dancing to board";
                }
                if (c.fsmUFO->ActiveStateId() == UFOState::MoveAlien) {
                    EXPECT_EQ(c.fsmAlien->ActiveStateId(), AlienState::Dance);
                }
                // Nothing frees the kind before the UFO is back home with the alien on board.
                if (c.fsmUFO->ActiveStateId() != UFOState::None) {
                    EXPECT_TRUE(resets.empty());
                }
                return c.fsmUFO->ActiveStateId() == UFOState::None;
            },
            4000));
        EXPECT_TRUE(fetched);
        // The run counter is back at zero, so the next case again sees 1 after its first run.
        EXPECT_EQ(c.curBackTimes, 0);
        EXPECT_EQ(Minus(Landed(c.drop), before), k.total);
        EXPECT_EQ(resets, std::vector<FighterType>{FT::Alien});
        EXPECT_FALSE(c.objUFO->activeSelf());
        EXPECT_FALSE(c.objAlien->activeSelf());
        EXPECT_EQ(c.fsmAlien->ActiveStateId(), AlienState::None);
        // Five more seconds, in which a second ResetTip would show up.
        Step(50);
        EXPECT_EQ(resets.size(), 1u) << "sent once";
    }
}

TEST_F(VisitorCraftTest, AShowDuringATripChangesOnlyTheAmountsOfTheRunsStillToCome) {
    BootGame();
    AlienCtrl& c = Alien();
    c.Show(180, 180, 180);
    // HomeWait comes after the first run, so 10 of each material (180 / 18) have already landed
    // when the second Show arrives.
    ASSERT_TRUE(StepUntil([&] { return c.fsmUFO->ActiveStateId() == UFOState::HomeWait; }, 200));
    c.Show(0, 360, 0);
    EXPECT_EQ(c.fsmUFO->ActiveStateId(), UFOState::HomeWait) << "not restarted";
    ASSERT_TRUE(StepUntil([&] { return c.fsmUFO->ActiveStateId() == UFOState::None; }, 4000));
    // The 17 runs left carry 360 / 18 = 20 chips each, so chips end at 10 + 340 = 350. Alloy and
    // energy stay at 10, as their new amounts are zero. The game is freshly booted, so no snapshot
    // is needed.
    EXPECT_EQ(Landed(c.drop), (std::array<int32_t, 3>{10, 10 + 17 * 20, 10}));
    EXPECT_EQ(resets, std::vector<FighterType>{FT::Alien});
}

TEST_F(VisitorCraftTest, ACollectedAlienFliesItsLoadInAndAWorldChangeMidVisitLeavesNothingFlying) {
    BootGame();
    MyAdManager::SetRewardedRoadForTests(
        {[] { return true; },
         [](const std::string&, std::function<void()> done, std::function<void()>) { done(); }, [] {}});
    // An empty lift with room for 100 keeps the exact sum checked after the world change clear of
    // a full stock.
    for (E type : {E::Alloy, E::Chip, E::EnergyBar}) {
        Stock(type)->maxNum = 100;
        Stock(type)->SetStorage(0);
    }
    GoldItemWindow::OpenThis(FT::Alien);
    Step(5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GoldItemWindow"));
    GoldItemWindow& win = *GoldItemWindow::Instance();
    SatelliteMgr::Instance().UseFigher(FT::Alien, true);  // as the tip that opened it did
    win.btnCollectAlien->onClick().Invoke();
    AlienCtrl& c = Alien();
    EXPECT_TRUE(win.deliveredByCraft);
    EXPECT_NE(c.fsmUFO->ActiveStateId(), UFOState::None) << "the collect starts the UFO";
    EXPECT_EQ(c.rewardChip, static_cast<float>(win.rewards[ResourceType::Chip]));
    EXPECT_TRUE(resets.empty()) << "the kind stays busy while the UFO flies";
    EXPECT_EQ(Landed(c.drop), (std::array<int32_t, 3>{0, 0, 0})) << "nothing lands at once";

    // The world must change while units are in flight, or the landing of cut flights would not be
    // tested.
    ASSERT_TRUE(StepUntil([&] { return c.drop.InAir() > 0; }, 200));
    // Taken before NextFactor: afterwards Stock would look up the new world's lift, while the
    // units in the air belong to this one.
    FacilityStorageData* chip = Stock(E::Chip);
    const int32_t held = chip->Storage();
    const int32_t chipInAir = static_cast<int32_t>(c.drop.InAir(E::Chip));
    ASSERT_GT(chipInAir, 0);
    engine::Transform* ufo = c.transUFO.Get();
    FactoryViewMgr::Instance().NextFactor();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(c.drop.InAir(), 0u) << "nothing left flying";
    EXPECT_EQ(chip->Storage(), held + chipInAir) << "the units in the air landed on the old world's lift";
    EXPECT_EQ(c.fsmUFO->ActiveStateId(), UFOState::None);
    EXPECT_EQ(c.fsmAlien->ActiveStateId(), AlienState::None);
    EXPECT_FALSE(c.objUFO->activeSelf());
    EXPECT_FALSE(c.objAlien->activeSelf());
    // Freed although no ResetTip was sent, so a cut trip releases the kind by another way than a
    // finished one.
    EXPECT_FALSE(SatelliteMgr::Instance().IsBusy(FT::Alien)) << "the kind is free again";
    // Snapshot after the units in the air were landed; the next 30 seconds must change neither the
    // counts nor the UFO's place.
    const auto landed = Landed(c.drop);
    const engine::Vector3 where = ufo->position();
    Step(300);
    EXPECT_EQ(Landed(c.drop), landed) << "the cut trip drops nothing more";
    EXPECT_EQ(ufo->position(), where) << "and does not fly";
    EXPECT_TRUE(resets.empty()) << "a cut trip sends no ResetTip";
}

TEST_F(VisitorCraftTest, AFighterUnloadsItsWholeLoadOneUnitPerMaterialPerStepShedsItsPartsTurnsAndLeaves) {
    BootGame();
    for (FT kind : {FT::Satellite, FT::Autobots}) {
        SCOPED_TRACE(std::string(EnumName(kind)));
        auto& f = *dynamic_cast<FighterCtrl*>(View()->GetFighterCtrl(kind));
        const auto before = Landed(f.drop);
        // Counts the models still switched on, which is how the shedding of parts is measured.
        auto shown = [&f] {
            size_t n = 0;
            for (auto& t : f.transModels)
                n += t->gameObject()->activeSelf() ? 1 : 0;
            return n;
        };
        f.Show(40, 40, 0);
        EXPECT_EQ(f.fsm->ActiveStateId(), FighterState::StartMove);
        EXPECT_EQ(shown(), f.transModels.size());
        ASSERT_TRUE(StepUntil([&] { return f.fsm->ActiveStateId() == FighterState::PutReward; }, 400));
        // Each step takes one alloy and one chip unit off the load; the parts go as the load goes.
        int32_t steps = 0;
        size_t lastShown = shown();
        int32_t left = f.drop.LeftTotal();
        EXPECT_EQ(left, 80);
        f.Show(1, 1, 1);  // a Show during the visit does not restart it
        // Puts the amounts back to those of the first Show, so the expectations below still rest
        // on 40, 40 and 0.
        f.rewardAlloy = 40, f.rewardChip = 40, f.rewardEnergy = 0;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Frames without a change are allowed, but a change must be exactly 2, one alloy
                // and one chip. The load of 80 therefore takes 40 steps.
                const int32_t now = f.drop.LeftTotal();
                if (now != left) {
                    EXPECT_EQ(left - now, 2);
                    ++steps;
                    left = now;
                }
                // Parts may only go, never come back, until none is left at the end of unloading.
                EXPECT_LE(shown(), lastShown);
                lastShown = shown();
                return f.fsm->ActiveStateId() != FighterState::PutReward;
            },
            400));
        EXPECT_EQ(steps, 40);
        // Checked on the first frame after PutReward: the fighter does not start its turn until
        // its last unit has landed.
        EXPECT_EQ(Minus(Landed(f.drop), before), (std::array<int32_t, 3>{40, 40, 0}));
        EXPECT_EQ(f.drop.InAir(), 0u);
        EXPECT_EQ(shown(), 0u);

        // The turn ends facing the way out.
        ASSERT_TRUE(StepUntil([&] { return f.fsm->ActiveStateId() == FighterState::EndMove; }, 400));
        const engine::Vector3 end = View()->pointMgr->GetPointProxy("FighterEnd")->Position();
        const engine::Vector3 way = (end - f.transform->position()).normalized();
        // Both vectors have length one, so a dot product above 0.99 means the nose is within about
        // 8 degrees of the way to FighterEnd.
        EXPECT_GT(engine::Vector3::Dot(f.transform->forward(), way), 0.99f);
        ASSERT_TRUE(StepUntil([&] { return f.fsm->ActiveStateId() == FighterState::None; }, 400));
        EXPECT_FALSE(f.gameObject->activeSelf());
        // The fighter is switched off where it arrived, not moved back to its start, so its
        // position can still be compared with the end point.
        EXPECT_LT((f.transform->position() - end).magnitude(), 0.01f);
    }
    EXPECT_TRUE(resets.empty()) << "the fighters free no kind";
}

TEST_F(VisitorCraftTest, AWorldChangeWhileAFighterUnloadsLandsItsUnitsAndSendsItAway) {
    BootGame();
    auto& f = *dynamic_cast<FighterCtrl*>(View()->GetFighterCtrl(FT::Satellite));
    f.Show(40, 40, 0);
    // Units in the air mean that unloading is under way, with part of the load still on board.
    ASSERT_TRUE(StepUntil([&] { return f.drop.InAir() > 0; }, 400));
    FacilityStorageData* alloy = Stock(E::Alloy);
    const int32_t held = alloy->Storage();
    const auto inAir = static_cast<int32_t>(f.drop.InAir(E::Alloy));
    FactoryViewMgr::Instance().NextFactor();
    EXPECT_EQ(f.drop.InAir(), 0u);
    // Only the units already in flight are added. The check after 100 more frames shows that the
    // rest of the load does not follow.
    EXPECT_EQ(alloy->Storage(), held + inAir);
    EXPECT_EQ(f.fsm->ActiveStateId(), FighterState::None);
    EXPECT_FALSE(f.gameObject->activeSelf());
    const auto landed = Landed(f.drop);
    Step(100);
    EXPECT_EQ(Landed(f.drop), landed) << "the cut visit drops nothing more";
}

}  // namespace
