// The planet backdrops behind the base: shown at once when the world is built, slid sideways in a quarter
// of a second when another planet is chosen or previewed, and the chosen one back after the chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/PlanetView.h"
#include "engine/core/Arg.h"
#include "engine/physics/LayerMask.h"
#include "framework/GameStateMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "screens/PlanetMgr.h"
#include "tests/construction/ViewFixture.h"

namespace {

// A power of two: four frames make the slide's quarter second exactly.
constexpr float Frame = 0.0625f;

class PlanetViewTest : public ViewFixture {
protected:
    // Boots with a saved choice; the planet is unlocked first, as a chosen one always is.
    void BootWith(PlanetType chosen) {
        Boot();
        PlanetMgr& planets = PlanetMgr::Instance();
        planets.GetInfo(chosen)->SetUnLockItemResult(UnLockItemResult::Unlocked);
        planets.SetPlanetType(chosen);
        planets.DicPlanetInfos.clear();
        planets.Init();
        StartViews();
    }
    static FactoryViewMgr& World() { return FactoryViewMgr::Instance(); }
    static PlanetView* Planet(PlanetType type) {
        auto found = World().DicPlanet.find(type);
        return found != World().DicPlanet.end() ? found->second.get() : nullptr;
    }
    static bool Shown(PlanetType type) {
        PlanetView* view = Planet(type);
        return view != nullptr && view->gameObject->activeSelf();
    }
    static float X(PlanetType type) { return Planet(type)->transform->localPosition().x; }
    static void Refresh(PlanetType type) {
        Send::SendMsg(SendType::RefreshPlanetView,
                      engine::Arg::Enum(static_cast<int32_t>(type), "PlanetType", RefEnumName(type)));
    }
};

TEST_F(PlanetViewTest, TheSavedPlanetStandsBehindTheBaseFromTheFirstFrame) {
    BootWith(PlanetType::Saturn);
    ASSERT_EQ(World().DicPlanet.size(), 1u) << "only the planet shown is made";
    PlanetView* saturn = Planet(PlanetType::Saturn);
    ASSERT_NE(saturn, nullptr);
    ASSERT_TRUE(saturn->IsValid());
    EXPECT_EQ(saturn->gameObject->name(), "Saturn(Clone)");
    EXPECT_TRUE(Shown(PlanetType::Saturn));
    EXPECT_FLOAT_EQ(X(PlanetType::Saturn), 0.0f);
    EXPECT_FALSE(saturn->IsSliding());
    // Drawn by the camera of the planet screen.
    EXPECT_EQ(saturn->gameObject->layer(), engine::LayerMask::NameToLayer(GameStateMgr::PlanetLayer));
    // The game-state switch announces the same planet at start-up: nothing moves.
    Refresh(PlanetType::Saturn);
    EXPECT_FALSE(saturn->IsSliding());
    EXPECT_EQ(World().DicPlanet.size(), 1u);
}

TEST_F(PlanetViewTest, AnotherPlanetSlidesInFromTheSideOfItsPlaceInTheListAndTheOldOneLeaves) {
    struct Case {
        PlanetType from, to;
        float oldEnd;    // where the shown one slides to
        float newStart;  // where the new one comes from
    };
    const std::vector<Case> cases = {
        {PlanetType::Earth, PlanetType::Jupiter, -150.0f, 150.0f},
        {PlanetType::Earth, PlanetType::Saturn, -150.0f, 150.0f},
        {PlanetType::Saturn, PlanetType::Jupiter, 150.0f, -150.0f},
        {PlanetType::Jupiter, PlanetType::Earth, 150.0f, -150.0f},
    };
    BootWith(PlanetType::Earth);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RefEnumName(c.from)) + " to " + std::string(RefEnumName(c.to)));
        World().ShowPlanet(c.from, true);
        ASSERT_TRUE(Shown(c.from));
        Refresh(c.to);
        ASSERT_NE(Planet(c.to), nullptr);
        EXPECT_TRUE(Shown(c.to)) << "shown at once, off to the side";
        EXPECT_FLOAT_EQ(X(c.to), c.newStart);
        Step(Frame, 3);
        // Both still on their way, each on its own side.
        EXPECT_TRUE(Shown(c.from));
        EXPECT_GT(X(c.from) * c.oldEnd, 0.0f);
        EXPECT_GT(X(c.to) * c.newStart, 0.0f);
        Step(Frame);
        EXPECT_FALSE(Shown(c.from)) << "hidden once it has left";
        EXPECT_FLOAT_EQ(X(c.from), c.oldEnd);
        EXPECT_TRUE(Shown(c.to));
        EXPECT_FLOAT_EQ(X(c.to), 0.0f);
        EXPECT_EQ(World().ShownPlanet(), Planet(c.to));
    }
}

TEST_F(PlanetViewTest, ThePlanetShownOrOneWithoutABackdropMovesNothing) {
    BootWith(PlanetType::Earth);
    Refresh(PlanetType::Jupiter);
    Step(Frame);
    const float earthX = X(PlanetType::Earth), jupiterX = X(PlanetType::Jupiter);
    // Asked again in the middle of its slide: both slides run on untouched.
    Refresh(PlanetType::Jupiter);
    EXPECT_FLOAT_EQ(X(PlanetType::Jupiter), jupiterX);
    Step(Frame, 3);
    EXPECT_FALSE(Shown(PlanetType::Earth));
    EXPECT_FLOAT_EQ(X(PlanetType::Jupiter), 0.0f);
    EXPECT_NE(earthX, X(PlanetType::Earth));

    // The end marker of the planet list has no backdrop: the one shown stays.
    Refresh(PlanetType::EarthEnd);
    Step(Frame, 4);
    EXPECT_TRUE(Shown(PlanetType::Jupiter));
    EXPECT_FLOAT_EQ(X(PlanetType::Jupiter), 0.0f);
    EXPECT_EQ(World().ShownPlanet(), Planet(PlanetType::Jupiter));
    EXPECT_TRUE(log.Contains("no backdrop for planet EarthEnd"));
}

TEST_F(PlanetViewTest, TurningBackHalfWayLeavesTheFirstPlanetShown) {
    BootWith(PlanetType::Earth);
    Refresh(PlanetType::Saturn);
    Step(Frame, 2);
    Refresh(PlanetType::Earth);
    // Earth's own slide out is stopped, so it is not hidden when that slide would have ended.
    Step(Frame, 2);
    EXPECT_TRUE(Shown(PlanetType::Earth));
    Step(Frame, 2);
    EXPECT_TRUE(Shown(PlanetType::Earth));
    EXPECT_FLOAT_EQ(X(PlanetType::Earth), 0.0f);
    EXPECT_FALSE(Shown(PlanetType::Saturn));
    EXPECT_FLOAT_EQ(X(PlanetType::Saturn), 150.0f);
}

TEST_F(PlanetViewTest, APreviewedLockedPlanetGivesWayToTheChosenOneWhenTheChooserCloses) {
    BootWith(PlanetType::Earth);
    PlanetMgr& planets = PlanetMgr::Instance();
    ASSERT_FALSE(planets.GetInfo(PlanetType::Jupiter)->IsUnlocked());
    GameStateMgr& states = GameStateMgr::Instance();
    states.SwitchState(GameState::Loading);
    states.SwitchState(GameState::Main);
    states.SwitchState(GameState::Planet);
    Step(Frame, 20);  // the camera's flight to the planet screen

    planets.GetInfo(PlanetType::Jupiter)->TryPreView();
    Step(Frame, 4);
    EXPECT_TRUE(Shown(PlanetType::Jupiter));
    EXPECT_FALSE(Shown(PlanetType::Earth));
    EXPECT_EQ(planets.PlanetType(), PlanetType::Earth) << "a locked planet is only shown";

    states.SwitchState(GameState::Main);
    EXPECT_FLOAT_EQ(X(PlanetType::Earth), -150.0f) << "back from the left";
    Step(Frame, 4);
    EXPECT_TRUE(Shown(PlanetType::Earth));
    EXPECT_FLOAT_EQ(X(PlanetType::Earth), 0.0f);
    EXPECT_FALSE(Shown(PlanetType::Jupiter));
    EXPECT_FLOAT_EQ(X(PlanetType::Jupiter), 150.0f);
}

}  // namespace
