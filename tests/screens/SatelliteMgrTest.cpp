// The visitor rotation on the booted game (tips offered and taken back on exact frames) and the airship day
// with its saves.
#include "screens/SatelliteMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "construction/FacilityStorageData.h"
#include "construction/FactoryViewMgr.h"
#include "construction/LiftPlatformView.h"
#include "engine/core/Clock.h"
#include "framework/Launch.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "research/ResearcherMgr.h"
#include "screens/AirShipWindow.h"
#include "screens/AirportCtrl.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr float Half = 0.5f;  // frames of half a second keep the timers' sums exact

// Time is counted in half-second frames, so frame N stands N / 2 seconds after the first StepHalf.
// Stepping the runtime by another road would leave the recorded frame numbers behind.
class SatelliteMgrTest : public GameFixture {
protected:
    // Messages sent before this call are not recorded, so the tests call it after the boot and
    // before the first StepHalf.
    void Listen() {
        Send::RegisterMsg(SendType::ShowTip, BroadcastCallBack(this, "tips", [this](const MsgArgs& args) {
                              // A message whose argument does not read as a FighterType is left
                              // out of both lists, so tips[i] and shownAt[i] stay one and the same
                              // tip.
                              if (auto t = Send::Read<FighterType>(args, 0, SendType::ShowTip)) {
                                  tips.push_back(*t);
                                  shownAt.push_back(frame);
                              }
                          }));
        Send::RegisterMsg(SendType::HideTip, BroadcastCallBack(this, "hides", [this](const MsgArgs&) {
                              hiddenAt.push_back(frame);
                          }));
    }
    void StepHalf(int32_t frames = 1) {
        for (int32_t i = 0; i < frames; ++i) {
            // The count goes up before the step, so a message sent inside the step is recorded
            // under the number of that step: the first is frame 1, and the end of 120 s is frame
            // 240.
            ++frame;
            runtime->Step(Half);
        }
    }
    // Presses every tip as soon as it shows (the main screen hides it at once); with `releaseAlien` each
    // alien trip ends right after the press.
    std::vector<FighterType> PressTips(size_t count, bool releaseAlien) {
        // `count` is the total since Listen, not the number of further tips, because `tips` is
        // never cleared here. Each pass waits at most 400 frames (200 s) for one new tip. If none
        // comes the loop ends, and the shorter list fails the caller's comparison instead of the
        // test hanging.
        while (tips.size() < count) {
            const size_t before = tips.size();
            for (int32_t i = 0; i < 400 && tips.size() == before; ++i)
                StepHalf();
            if (tips.size() == before) break;
            EXPECT_TRUE(SatelliteMgr::IsTipShown());
            // The fixture's own HideTip listener hears this too, so hiddenAt holds presses as well
            // as expired tips.
            Send::SendMsg(SendType::HideTip);  // what the press does to the button
            // An Alien stays busy after the press until ResetTip names it. While it is busy the
            // rotation gives its turn to another kind, which is the difference the `releaseAlien`
            // cases look for.
            if (releaseAlien && tips.back() == FighterType::Alien)
                Send::SendMsg(SendType::ResetTip, FighterType::Alien);
        }
        return tips;
    }
    void BootLaterRun() {
        // The key is written before Boot because the run's kind is settled during the launch;
        // written afterwards, it would come too late for this run.
        LocalSave::SetInt(Engine::Launch::FirstLaunchKey, 0);
        Boot();
    }
    static LiftPlatformView* Lift(EnumCurrencyType type) {
        // Gives nullptr when the view of that currency is not a lift platform. Callers that
        // dereference the result need it checked first, as Grant does.
        return dynamic_cast<LiftPlatformView*>(FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(type));
    }
    // The LL suffixes keep the sum in 64 bits, as milliseconds since 1970 do not fit in 32.
    // Example: 23:58 adds 86280 s, that is 86280000 ms, to the midnight that starts the day.
    void SetLocalTime(int32_t hour, int32_t minute) {
        // 2024-01-02 at that hour, offset 0.
        clock().SetUtcNowMilliseconds(1704153600000LL + (hour * 3600LL + minute * 60LL) * 1000LL);
    }

    int32_t frame = 0;
    std::vector<FighterType> tips;
    std::vector<int32_t> shownAt;
    // One entry per HideTip, whether the tip ran out or was pressed.
    std::vector<int32_t> hiddenAt;
};

using FT = FighterType;

struct RotationCase {
    const char* name;
    bool firstRun;
    bool researcher;
    bool releaseAlien;
    // The expected kinds in order; the length also sets how many tips the test waits for.
    std::vector<FighterType> tips;
};

class SatelliteRotationTest : public SatelliteMgrTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(SatelliteRotationTest, TheTipsFollowTheRunTheResearcherAndTheAlienTrip) {
    const RotationCase& c = GetParam();
    if (c.firstRun) {
        Boot();
    } else {
        BootLaterRun();
    }
    // The researcher has to exist before the first frame is stepped, since the rotation includes
    // Gold in the runs that have one.
    if (c.researcher) {
        ResearcherMgr::Instance().CreateResearcher();
        ASSERT_TRUE(ResearcherMgr::Instance().HaveResearcher());
    } else {
        ASSERT_FALSE(ResearcherMgr::Instance().HaveResearcher());
    }
    Listen();
    EXPECT_EQ(PressTips(c.tips.size(), c.releaseAlien), c.tips);
}

// In a later run the kinds go round as Alien, Autobots, Gold, Satellite, and Gold drops out
// without a researcher. A busy Alien is passed over: with a researcher the fifth tip is then
// Autobots instead of Alien. In the first run the sixth and eighth tips change from Alien to
// Satellite, and the eleventh from Alien to Autobots.
INSTANTIATE_TEST_SUITE_P(
    Runs, SatelliteRotationTest,
    ::testing::Values(
        RotationCase{"FirstRun",
                     true,
                     false,
                     true,
                     {FT::Satellite, FT::Satellite, FT::Satellite, FT::Alien, FT::Satellite, FT::Alien,
                      FT::Satellite, FT::Alien, FT::Autobots, FT::Satellite, FT::Alien}},
        RotationCase{"FirstRunAlienTripNeverEnds",
                     true,
                     false,
                     false,
                     {FT::Satellite, FT::Satellite, FT::Satellite, FT::Alien, FT::Satellite, FT::Satellite,
                      FT::Satellite, FT::Satellite, FT::Autobots, FT::Satellite, FT::Autobots}},
        RotationCase{"LaterRunWithoutResearcher",
                     false,
                     false,
                     true,
                     {FT::Alien, FT::Autobots, FT::Satellite, FT::Alien, FT::Autobots, FT::Satellite}},
        RotationCase{"LaterRunWithResearcher",
                     false,
                     true,
                     true,
                     {FT::Alien, FT::Autobots, FT::Gold, FT::Satellite, FT::Alien, FT::Autobots, FT::Gold}},
        RotationCase{
            "LaterRunAlienStaysBusy",
            false,
            true,
            false,
            {FT::Alien, FT::Autobots, FT::Gold, FT::Satellite, FT::Autobots, FT::Gold, FT::Satellite}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

// The frame numbers are exact, and comparing whole vectors also shows that no extra tip came in
// between. 240 frames are 120 s and 120 frames are 60 s, so the tip shown at 240 goes at 480 and
// the next comes at 600.
TEST_F(SatelliteMgrTest, ATipLeftAloneGoesAfter120SecondsAndTheNextComes60SecondsLater) {
    BootLaterRun();
    Listen();
    StepHalf(240);
    ASSERT_EQ(shownAt, std::vector<int32_t>{240}) << "the first tip 120 s after start-up";
    EXPECT_TRUE(SatelliteMgr::IsTipShown());
    StepHalf(240);
    EXPECT_EQ(hiddenAt, std::vector<int32_t>{480});
    EXPECT_FALSE(SatelliteMgr::IsTipShown());
    EXPECT_FALSE(SatelliteMgr::Instance().IsBusy(FT::Alien)) << "an expired tip frees its kind";
    StepHalf(120);
    EXPECT_EQ(shownAt, (std::vector<int32_t>{240, 600}));

    // A pressed tip: the next one follows 120 s after the press.
    Send::SendMsg(SendType::HideTip);
    // The press falls on frame 600, in the same frame as the tip it answers, so the next tip is
    // due at 600 + 240 = 840. After an expired tip the wait is half as long.
    StepHalf(240);
    EXPECT_EQ(shownAt, (std::vector<int32_t>{240, 600, 840}));
    // The rotation moves on by one kind whether the last tip expired or was pressed.
    EXPECT_EQ(tips, (std::vector<FighterType>{FT::Alien, FT::Autobots, FT::Satellite}));
}

TEST_F(SatelliteMgrTest, AWorldChangeFreesAnAlienWhoseTripWasCutOff) {
    BootLaterRun();
    Listen();
    // Without the release the trip never reports its end, which leaves the Alien busy as if the
    // trip had been cut off.
    PressTips(1, false);
    ASSERT_EQ(tips, std::vector<FighterType>{FT::Alien});
    EXPECT_TRUE(SatelliteMgr::Instance().IsBusy(FT::Alien));
    // Reset is called directly in place of a real world change. No ResetTip is sent, so the freed
    // Alien is the work of Reset alone.
    SatelliteMgr::Instance().Reset();
    EXPECT_FALSE(SatelliteMgr::Instance().IsBusy(FT::Alien));
}

TEST_F(SatelliteMgrTest, TheAirshipDayIsSavedGrantedOnceAndEndsAtMidnight) {
    // The clock is set before the boot so that the whole run, start-up included, lies on 2
    // January.
    SetLocalTime(23, 58);
    BootLaterRun();
    SatelliteMgr& mgr = SatelliteMgr::Instance();
    ASSERT_EQ(mgr.airportCtrl, nullptr);
    mgr.UseAirport();
    ASSERT_NE(mgr.airportCtrl, nullptr);
    ASSERT_TRUE(mgr.airportCtrl->gameObject);
    EXPECT_TRUE(mgr.airportCtrl->gameObject->activeInHierarchy());
    EXPECT_TRUE(LocalSave::GetBool("str_IsShowAirport"));
    // The saved text holds the day and not the moment: a grant at 23:58 is stored as the midnight
    // that began that day.
    EXPECT_EQ(LocalSave::GetString("str_AirportDate"), "1/2/2024 12:00:00 AM");

    // The next run on the same day finds it again.
    runtime->SendApplicationQuit();
    ASSERT_TRUE(ReopenStore());
    // The order matters: the quit message goes out while the runtime and the singletons still
    // exist, and the old runtime goes before the singletons are reset. `mgr` belongs to the ended
    // run, so the code below fetches the manager again as `again`.
    runtime.reset();
    SingletonRegistry::ResetAllForTests();
    Engine::Launch::ForgetFirstLaunchForTests();
    runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
    // The new runtime has a new manual clock that knows nothing of the earlier setting, so the
    // time is set again before Boot. It is still 2 January, one minute before midnight.
    SetLocalTime(23, 59);
    // Cleared so that nothing of the previous run's launch is carried into the next Boot.
    launch = nullptr;
    Boot();
    SatelliteMgr& again = SatelliteMgr::Instance();
    EXPECT_TRUE(again.IsShowAirport());
    EXPECT_EQ(again.AirportDate(), "1/2/2024 12:00:00 AM");
    ASSERT_NE(again.airportCtrl, nullptr) << "the airship stands again on its day";

    // A second grant never brings a second day.
    again.UseAirport();
    EXPECT_EQ(again.AirportDate(), "1/2/2024 12:00:00 AM");

    // Midnight comes about 60 s later: gone within a minute after it.
    StepHalf(116);
    EXPECT_NE(again.airportCtrl, nullptr) << "still the airship's day";
    // At most 124 frames, or 62 s: two seconds up to midnight and then the minute within which the
    // airship must go. The loop stops at the first frame without it.
    for (int32_t i = 0; i < 124 && again.airportCtrl != nullptr; ++i)
        StepHalf();
    EXPECT_EQ(again.airportCtrl, nullptr);
    // Either sign of the end will do: the flag is off, or the saved date is no longer today's.
    EXPECT_FALSE(again.IsShowAirport() && again.AirportDate() == SatelliteMgr::TodayText());
}

struct Stocks {
    int32_t alloy, chip, energy;  // units held; capacity 100 each unless below
    // Three values in the braces leave this at 100. A fourth value of 0 makes a lift that takes no
    // unit, which is how the tests act out a world with no energy lift.
    int32_t energyCapacity = 100;
};

class AirshipTest : public SatelliteMgrTest {
protected:
    // Dereferences the lift without a check, so Grant has to run first; it asserts that the three
    // lifts exist.
    static FacilityStorageData& Stock(EnumCurrencyType type) { return *Lift(type)->liftFacilityData; }
    // The units may lie above the capacity, as with 501 held in a lift of 100, so a test can go
    // past the airship's own limit without raising maxNum.
    static void Hold(const Stocks& s) {
        for (auto [type, units, capacity] :
             {std::tuple{EnumCurrencyType::Alloy, s.alloy, 100},
              std::tuple{EnumCurrencyType::Chip, s.chip, 100},
              std::tuple{EnumCurrencyType::EnergyBar, s.energy, s.energyCapacity}}) {
            Stock(type).maxNum = capacity;
            Stock(type).SetStorage(units);
        }
    }
    // The material of each unit sent in `frames` half-second frames (stocks held fixed), and the frame.
    std::vector<std::pair<int32_t, EnumCurrencyType>> Sends(const Stocks& s, int32_t frames) {
        AirportCtrl& ship = *SatelliteMgr::Instance().airportCtrl;
        std::vector<std::pair<int32_t, EnumCurrencyType>> sends;
        for (int32_t i = 0; i < frames; ++i) {
            // The stocks are put back before each frame. Otherwise landing units would add up and
            // change which lifts can take the next one in the middle of a count.
            Hold(s);
            // A send shows as a flight list that is longer after the step than before it, so the
            // sizes are taken just before a single step.
            const size_t a = ship.sequencesGetAlloy.size(), c = ship.sequencesGetChip.size(),
                         e = ship.sequencesGetEnergy.size();
            StepHalf();
            if (ship.sequencesGetAlloy.size() > a) sends.emplace_back(frame, EnumCurrencyType::Alloy);
            if (ship.sequencesGetChip.size() > c) sends.emplace_back(frame, EnumCurrencyType::Chip);
            if (ship.sequencesGetEnergy.size() > e) sends.emplace_back(frame, EnumCurrencyType::EnergyBar);
        }
        return sends;
    }
    // Returns void because gtest's ASSERT macros can stand only in functions that return void.
    void Grant() {
        BootLaterRun();
        for (EnumCurrencyType type :
             {EnumCurrencyType::Alloy, EnumCurrencyType::Chip, EnumCurrencyType::EnergyBar})
            ASSERT_NE(Lift(type), nullptr);
        SatelliteMgr::Instance().UseAirport();
        ASSERT_NE(SatelliteMgr::Instance().airportCtrl, nullptr);
    }
};

TEST_F(AirshipTest, OneUnitEvery3SecondsToTheLiftsThatCanTakeIt) {
    using E = EnumCurrencyType;
    struct Case {
        const char* name;
        Stocks stocks;
        std::vector<E> materials;
    };
    // One airship serves the cases in turn, so each goes on from the state the one before left,
    // and their order is part of the test.
    const std::vector<Case> cases = {
        {"all take units", {0, 0, 0}, {E::Alloy, E::Chip, E::EnergyBar, E::Alloy}},
        {"alloy above 500", {501, 0, 0}, {E::Chip, E::EnergyBar, E::Chip, E::EnergyBar}},
        {"no energy lift", {0, 0, 0, 0}, {E::Chip, E::Alloy, E::Chip, E::Alloy}},
        {"all above 500", {600, 501, 900}, {}},
    };
    Grant();
    EXPECT_TRUE(Sends({0, 0, 0}, 6).empty()) << "the first unit 3 s after the airship came";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 24 frames are 12 s. With sends 6 frames apart that gives four, whichever of the first
        // six frames the first one falls on: a first send on frame k is followed by k + 6, k + 12
        // and k + 18, at most 24.
        const auto sends = Sends(c.stocks, 24);
        std::vector<E> materials;
        for (size_t i = 0; i < sends.size(); ++i) {
            materials.push_back(sends[i].second);
            // The gap is measured within a case only; the list starts afresh with each one.
            if (i > 0) {
                EXPECT_EQ(sends[i].first - sends[i - 1].first, 6) << "3 s apart";
            }
        }
        EXPECT_EQ(materials, c.materials);
    }
    // All three came back under the limit: the next unit goes to the first that can take it.
    const auto sends = Sends({600, 500, 0}, 6);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].second, E::Chip) << "500 units still take a unit";
}

TEST_F(AirshipTest, UnitsInTheAirLandWhenTheAirshipLeaves) {
    Grant();
    AirportCtrl& ship = *SatelliteMgr::Instance().airportCtrl;
    std::vector<std::pair<int32_t, EnumCurrencyType>> sends;
    // One frame at a time, so that the loop ends on the very frame of the first send, with that
    // unit still on its way. 20 frames (10 s) leave ample room for the 3 s wait.
    for (int32_t i = 0; i < 20 && sends.empty(); ++i)
        sends = Sends({0, 0, 0}, 1);
    ASSERT_EQ(sends.size(), 1u);
    FacilityStorageData& stock = Stock(sends[0].second);
    const int32_t before = stock.Storage();
    // Taken before Clear, because the controller gives its object back there and the test still
    // has to ask whether that object is active.
    engine::GameObject* airship = ship.gameObject.Get();
    ship.Clear();
    // Clear finishes the flight at once: no frame is stepped between the call and this check, so
    // the unit cannot have landed by itself.
    EXPECT_EQ(stock.Storage(), before + 1) << "the unit in the air lands, above any capacity";
    EXPECT_TRUE(ship.sequencesGetAlloy.empty() && ship.sequencesGetChip.empty() &&
                ship.sequencesGetEnergy.empty());
    EXPECT_FALSE(airship->activeSelf()) << "given back to the pool";
}

TEST_F(AirshipTest, TheNoticeShowsItsRewardAndPointsTheCameraOnlyAtAnAirshipThatStands) {
    BootLaterRun();
    std::vector<std::string> looks;
    Send::RegisterMsg(SendType::MoveCameraLook,
                      BroadcastCallBack(this, "looks", [&looks](const MsgArgs& args) {
                          // The name is the second argument. A camera message without a string in
                          // that place is ignored.
                          if (auto who = Send::Read<std::string>(args, 1, SendType::MoveCameraLook))
                              looks.push_back(*who);
                      }));
    for (RewardType type : {RewardType::MaterialShip, RewardType::Worker}) {
        SCOPED_TRACE(std::string(EnumName(type)));
        AirShipWindow::OpenThis(type);
        // Two frames (1 s) let the window finish opening; the same wait after the press lets it
        // finish closing.
        StepHalf(2);
        AirShipWindow* window = AirShipWindow::Instance();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("AirShipWindow"));
        EXPECT_EQ(window->transShip->gameObject()->activeSelf(), type == RewardType::MaterialShip);
        EXPECT_EQ(window->transRob->gameObject()->activeSelf(), type == RewardType::Worker);
        window->btnClose->onClick().Invoke();
        StepHalf(2);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen("AirShipWindow"));
    }
    // Opening the notice grants nothing by itself. No UseAirport has run yet, so neither reward
    // may have moved the camera.
    EXPECT_TRUE(std::find(looks.begin(), looks.end(), "Airship") == looks.end())
        << "no airship, no camera move";

    SatelliteMgr::Instance().UseAirport();
    AirShipWindow::OpenThis(RewardType::MaterialShip);
    StepHalf(2);
    AirShipWindow::Instance()->btnClose->onClick().Invoke();
    // Checked right after the press with no frame in between, so the camera message has to go out
    // during the press itself.
    EXPECT_TRUE(std::find(looks.begin(), looks.end(), "Airship") != looks.end());
}

}  // namespace
