// The planet chooser on a booted construction model: the saved choice and unlock states, the entries'
// buttons, the preview of a locked planet and the unlock by a rewarded advert.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/LocalSave.h"
#include "framework/WindowMgr.h"
#include "screens/MyAdManager.h"
#include "screens/PlanetMgr.h"
#include "screens/PlanetWindow.h"
#include "screens/ScreensUiRegistration.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

// Replaces the advert road with hooks that only record requests: no advert ends by itself, and a
// test finishes one by calling its stored done callback.
class PlanetWindowTest : public ConstructionFixture {
protected:
    void SetUp() override { StartGame(); }
    // The handlers capture this fixture, so they have to leave the bus before it is destroyed.
    void TearDown() override { Send::UnregisterAll(this); }
    // Also starts the second run in the last test. The components are registered before Boot, and
    // PlanetMgr is initialised before any window opens.
    void StartGame() {
        RegisterScreensUiComponents();  // the templates name the game's own components
        Boot();
        game.workers.reset();
        PlanetMgr::Instance().Init();
        // Adverts count as ready at all times, and the failure callback is dropped, so a refused
        // advert is simply one whose done is never called.
        MyAdManager::SetRewardedRoadForTests(
            {[] { return true; },
             [this](const std::string& placement, std::function<void()> done, std::function<void()>) {
                 placements.push_back(placement);
                 adverts.push_back(std::move(done));
             },
             [] {}});
        Send::RegisterMsg(SendType::RefreshPlanetUI,
                          BroadcastCallBack(this, "ui", [this](const MsgArgs&) { ++uiRefreshes; }));
        Send::RegisterMsg(SendType::RefreshPlanetView,
                          BroadcastCallBack(this, "view", [this](const MsgArgs& a) {
                              // A message whose first argument does not read as a PlanetType is
                              // skipped; the others are kept in the order they arrive.
                              if (auto t = a.empty() ? std::nullopt : a[0].TryGet<PlanetType>())
                                  views.push_back(*t);
                          }));
    }
    void Frames(float seconds) {
        // The small slack absorbs rounding in the summed steps: 0.5 s should be ten frames, and a
        // sum just short of 0.5 would otherwise add an eleventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            game.Frame(0.05f);
    }
    static PlanetWindow& Open() {
        WindowMgr::Instance().OpenWindow<PlanetWindow>();
        return *PlanetWindow::Instance();
    }
    // Works only while the window is open, and at() throws for a planet without an entry, such as
    // EarthEnd.
    static PlanetUIView& Entry(PlanetType type) { return *PlanetWindow::Instance()->DicProxy.at(type); }
    static PlanetType Chosen() { return PlanetMgr::Instance().PlanetType(); }
    // What an entry shows: mask, buy, select, selected.
    static std::string Marks(PlanetType type) {
        // A locked planet that can be bought reads "MB--", an owned one that is not chosen "--S-",
        // and the chosen one "---*".
        PlanetUIView& e = Entry(type);
        std::string s;
        s += e.transMask->activeSelf() ? "M" : "-";
        s += e.btnBuy->gameObject()->activeSelf() ? "B" : "-";
        s += e.btnSelect->gameObject()->activeSelf() ? "S" : "-";
        s += e.transSelected->activeSelf() ? "*" : "-";
        return s;
    }

    std::vector<std::string> placements;
    // Runs parallel to placements: the same index belongs to the same request.
    std::vector<std::function<void()>> adverts;
    int uiRefreshes = 0;
    std::vector<PlanetType> views;
};

TEST_F(PlanetWindowTest, AFreshSaveChoosesEarthAndTakesEveryStateFromTheTable) {
    using P = PlanetType;
    using U = UnLockItemResult;
    EXPECT_EQ(Chosen(), P::Earth);
    struct Case {
        P planet;
        U state;
        const char* marks;
    };
    PlanetWindow& w = Open();
    Frames(0.5f);
    EXPECT_EQ(w.itemProxyList.size(), 3u) << "one entry per planet of the table";
    EXPECT_EQ(w.DicProxy.count(P::EarthEnd), 0u);
    EXPECT_EQ(PlanetMgr::Instance().GetInfo(P::EarthEnd)->UnLockItemResult(), U::Fail)
        << "a planet without a row cannot be had";
    // Success means the planet may be unlocked, not that it is owned: Jupiter and Saturn still
    // show the mask and the buy button. Unlocked is the owned state.
    for (const Case& c : {Case{P::Earth, U::Unlocked, "---*"}, Case{P::Jupiter, U::Success, "MB--"},
                          Case{P::Saturn, U::Success, "MB--"}}) {
        SCOPED_TRACE(RefEnumName(c.planet));
        EXPECT_EQ(PlanetMgr::Instance().GetInfo(c.planet)->UnLockItemResult(), c.state);
        EXPECT_EQ(Marks(c.planet), c.marks);
        EXPECT_EQ(Entry(c.planet).txtDesc->text(), RefEnumName(c.planet));
        // Working out the state and drawing the entries must not write to the save.
        EXPECT_FALSE(LocalSave::HasKey(PlanetMgr::Instance().GetInfo(c.planet)->Key()))
            << "nothing saved yet";
    }
}

TEST_F(PlanetWindowTest, PreviewingALockedPlanetShowsItWithoutChoosingIt) {
    PlanetWindow& w = Open();
    Frames(0.5f);
    Entry(PlanetType::Saturn).btnPreView->Press();
    // The list holds exactly one planet, so opening the window had announced no view of its own.
    EXPECT_EQ(views, std::vector<PlanetType>{PlanetType::Saturn});
    EXPECT_EQ(w.shown, PlanetType::Saturn) << "the preview shows it";
    EXPECT_EQ(Chosen(), PlanetType::Earth);
    EXPECT_FALSE(LocalSave::HasKey(PlanetMgr::PLANETTYPE_KEY));
    // Tried directly on the model, since the entry of a locked planet shows no select button.
    EXPECT_FALSE(PlanetMgr::Instance().GetInfo(PlanetType::Saturn)->TrySelect())
        << "a locked planet is refused";
    EXPECT_EQ(Chosen(), PlanetType::Earth);
    Entry(PlanetType::Earth).btnPreView->Press();
    EXPECT_EQ(w.shown, PlanetType::Earth);
}

TEST_F(PlanetWindowTest, OneWatchedAdvertUnlocksAndChoosesThePlanetOnceAndARefusedOneNothing) {
    PlanetWindow& w = Open();
    Frames(0.5f);
    Entry(PlanetType::Saturn).btnBuy->Press();  // refused: never reported done
    Entry(PlanetType::Jupiter).btnBuy->Press();
    // Both requests carry the same placement, so only the index tells them apart: 0 is Saturn, 1
    // is Jupiter. A different count has to stop the test, as adverts[1] is called below.
    ASSERT_EQ(placements, (std::vector<std::string>{"PlanetUnlock", "PlanetUnlock"}));
    // Pressing buy only asks for the advert; the planet stays locked until done is called.
    EXPECT_EQ(PlanetMgr::Instance().GetInfo(PlanetType::Jupiter)->UnLockItemResult(),
              UnLockItemResult::Success);

    // Drops the refreshes counted so far, so the 2 below come from the finished advert alone.
    uiRefreshes = 0;
    adverts[1]();
    EXPECT_EQ(uiRefreshes, 2) << "the list redraws after the unlock and after the choice";
    EXPECT_EQ(Chosen(), PlanetType::Jupiter);
    EXPECT_EQ(views.back(), PlanetType::Jupiter);
    EXPECT_EQ(w.shown, PlanetType::Jupiter);
    EXPECT_EQ(Marks(PlanetType::Jupiter), "---*");
    // Earth stays owned when Jupiter is chosen; it only swaps the selected mark for the select
    // button.
    EXPECT_EQ(Marks(PlanetType::Earth), "--S-");
    EXPECT_EQ(Marks(PlanetType::Saturn), "MB--");
    adverts[1]();
    EXPECT_EQ(uiRefreshes, 2) << "a second done of the same advert does nothing";

    Entry(PlanetType::Earth).btnSelect->Press();
    EXPECT_EQ(Chosen(), PlanetType::Earth);

    // The next run finds both.
    Send::UnregisterAll(this);
    // StartGame registers the handlers again, so the old ones are removed first; otherwise a
    // refresh could be counted twice.
    Restart();
    StartGame();
    EXPECT_EQ(Chosen(), PlanetType::Earth);
    // Both the unlocked state and the choice of Earth are stored as 0, so the fallback of -1 is
    // what proves that the keys were written.
    EXPECT_EQ(LocalSave::GetInt("UNLOCKITEMRESULT_Jupiter_PlanetInfo", -1), 0);
    EXPECT_EQ(LocalSave::GetInt("PLANETTYPE_PlanetMgr", -1), 0);
    EXPECT_TRUE(PlanetMgr::Instance().GetInfo(PlanetType::Jupiter)->IsUnlocked());
    EXPECT_FALSE(PlanetMgr::Instance().GetInfo(PlanetType::Saturn)->IsUnlocked());
    EXPECT_FALSE(PlanetMgr::Instance().GetInfo(PlanetType::Jupiter)->TryBuy())
        << "an owned planet is not bought again";
}

}  // namespace
