/*
 * Checks the main screen on a booted game: which buttons and panels show in which situation, how
 * badges, progress, visitor tip and mine panels follow the model, and what a press sets off. Tests
 * change the game's singletons directly, then send the message the screen listens to or call its
 * refresh, and read the result from the views. The second fixture builds on the first, bringing up
 * the mine and recording the sounds played. Message handlers capture a fixture or local variables,
 * so they are unregistered by the test or in TearDown.
 */
#include "screens/MainWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "construction/BuildingInfo.h"
#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Input.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/Send.h"
#include "framework/SingletonRegistry.h"
#include "framework/SoundType.h"
#include "framework/TutorialMgr.h"
#include "framework/WindowMgr.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearcherMgr.h"
#include "screens/ADRewardMgr.h"
#include "screens/AdsWindow.h"
#include "screens/FighterType.h"
#include "screens/GoldItemWindow.h"
#include "screens/MyAdManager.h"
#include "screens/SignMgr.h"
#include "tests/support/GameFixture.h"
#include "workers/WorkerMgr.h"

namespace {

// What the screen shows of its rule-driven parts.
struct Seen {
    // The rows of the table below fill these flags by position, so a new or moved flag has to be
    // carried through Look and every row.
    bool planet, spin, upgrade, collection, map, buildings, facilities, research, meteorite, meteoriteBuild;
    bool operator==(const Seen&) const = default;
};

// Lets GoogleTest print a mismatch with the name of each flag instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "planet " << s.planet << " spin " << s.spin << " upgrade " << s.upgrade << " collection "
              << s.collection << " map " << s.map << " buildings " << s.buildings << " facilities "
              << s.facilities << " research " << s.research << " meteorite " << s.meteorite << " build "
              << s.meteoriteBuild;
}

class MainWindowTest : public GameFixture {
public:
    void SetUp() override { Boot(); }

    // A fresh install.
    void Fresh() {
        // Takes the old game down before building a new one: the launch and the runtime go first,
        // then the singletons and the reference data. Boot then starts with nothing left from the
        // row before.
        launch = nullptr;
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        RefDataMgr::ClearAll();
        Engine::Launch::ForgetFirstLaunchForTests();
        // Without this the next Boot could load the progress that the previous row had saved.
        LocalSave::DeleteAll();
        // A manual clock ties game time to the steps a test takes, not to the speed of the
        // machine.
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
        // The rows below set the mine's state themselves: counted as one worker in use, the world does not
        // show its mine by itself (two workers would).
        WorkerMgr::Instance().SetCanUseViewCount(1);
        Boot();
    }
    void Seconds(float s) {
        // Stopping a little short of the end keeps float rounding from adding a step: 0.5 s is 10
        // steps of 0.05 s.
        for (float t = 0.0f; t < s - 1e-4f; t += 0.05f)
            runtime->Step(0.05f);
    }

    static MainWindow& Main() { return *MainWindow::Instance(); }
    static BuildingInfo& Buildings() { return *FactoryMgr::Instance().curFactoryInfo->buildingInfo; }
    // Builds the parts of every building of the type and leaves finished ones alone, so it can be
    // called on a world that is already partly built.
    static void Finish(BuildingType type) {
        for (BuildingData* building : Buildings().BuildingDataList) {
            if (building->config->BuildingType != type) continue;
            for (BuildingItemData* part : building->buildingItemDatas)
                if (!part->IsMax()) part->BuildAll();
        }
    }
    // Leaves out the mine's parts, because the way to the next world opens once the ordinary ones
    // are done.
    static void FinishEveryOrdinaryPart() {
        for (BuildingItemData* part : Buildings().BuildingItemDataList)
            if (!part->IsMeteorite() && !part->IsMax()) part->BuildAll();
    }
    // The rows' setups call it on the fixture.
    using GameFixture::NextWorld;
    // Reads what is on screen and changes nothing. The values must stand in the order of the
    // fields of Seen; a swapped pair would still compile, as all of them are bool.
    static Seen Look() {
        MainWindow& m = Main();
        return {m.broPlanet->IsActive(),    m.btnSpin->gameObject()->activeSelf(),
                m.broUpgrade->IsActive(),   m.broCollection->IsActive(),
                m.broMap->IsActive(),       m.broSS->IsActive(),
                m.broFac->IsActive(),       m.researchPanel->IsActive(),
                m.broMeteorite->IsActive(), m.broUpgradeMeteorite->IsActive()};
    }
};

TEST_F(MainWindowTest, ButtonsFollowTheWorldTheTutorialTheMineAndTheInstitute) {
    using T = BaseTutorialState;
    // The setup receives the fixture as an argument because the table's lambdas do not capture it,
    // and the world change is a member call.
    struct Case {
        const char* name;
        std::function<void(MainWindowTest&)> setup;
        Seen seen;
    };
    // Returns a setup that puts the tutorial on one step. In the rows using it, the step alone
    // decides which buttons show.
    auto tutorial = [](T step) {
        return [step](MainWindowTest&) { TutorialMgr::Instance().tutorialCtrl.SetProgress(true, step); };
    };
    // The state goes in first and the message second, so the screen reacts with the new state
    // already in place. The look flag says whether the player is viewing the mine or is elsewhere
    // in the world.
    auto mine = [](MeteoriteState s, bool look) {
        return [s, look](MainWindowTest&) {
            MeteoriteMgr::Instance().SetState(s);
            Send::SendMsg(SendType::RefreshLookMeteoriteView, look);
        };
    };
    // A row reads in the order of Seen. The world at its start shows flags six and seven,
    // buildings and facilities; looking at the mine hides both and shows the research panel and
    // the stage build button, as far as the mine's state allows.
    const Case cases[] = {
        {"world 1 at start", [](MainWindowTest&) {}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
        {"rest room built: spin",
         [](MainWindowTest&) { Finish(BuildingType::RestRoom_1); },
         {0, 1, 0, 0, 0, 1, 1, 0, 0, 0}},
        {"work room built: planets",
         [](MainWindowTest&) { Finish(BuildingType::WorkRoom); },
         {1, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
        {"first researcher: upgrades",
         [](MainWindowTest&) { ResearcherMgr::Instance().CreateResearcherAtPosition(engine::Vector3()); },
         {0, 0, 1, 0, 0, 1, 1, 0, 0, 0}},
        {"first gift: collection",
         [](MainWindowTest&) { ResearchDialogueMgr::Instance().CollectGift("g_wrench"); },
         {0, 0, 0, 1, 0, 1, 1, 0, 0, 0}},
        {"every ordinary part built: next world",
         [](MainWindowTest&) { FinishEveryOrdinaryPart(); },
         {1, 1, 0, 0, 1, 1, 1, 0, 0, 0}},
        {"mine shown, looked at", mine(MeteoriteState::Show, true), {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"mine base built, looked at", mine(MeteoriteState::BaseBuild, true), {0, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
        {"mine base built, elsewhere",
         mine(MeteoriteState::BaseBuild, false),
         {0, 0, 0, 0, 0, 1, 1, 0, 1, 0}},
        {"every stage built, looked at",
         mine(MeteoriteState::EX06Build, true),
         {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"rest room built, mine looked at: spin stays",
         [mine](MainWindowTest& t) {
             // Combines two conditions: the mine view takes away the building and facility
             // buttons, while spin keeps following the rest room.
             Finish(BuildingType::RestRoom_1);
             mine(MeteoriteState::EX01Build, true)(t);
         },
         {0, 1, 0, 0, 0, 0, 0, 1, 0, 1}},
        {"world 2 from its start", [](MainWindowTest& t) { t.NextWorld(); }, {1, 1, 1, 0, 0, 1, 1, 0, 0, 0}},
        {"tutorial: zoom step", tutorial(T::DragWin), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"tutorial: building list step", tutorial(T::BuildBuildingMain), {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"tutorial: facility list step, cloister unbuilt",
         tutorial(T::BuildFacilityMain),
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"tutorial: facility list step, cloister built",
         [tutorial](MainWindowTest& t) {
             // With the cloister built, the same tutorial step shows the facility button next to
             // the building button; without it, the row above expects the building button alone.
             Finish(BuildingType::Cloister);
             tutorial(T::BuildFacilityMain)(t);
         },
         {0, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a new install, so buildings, researchers or tutorial steps of
        // earlier rows cannot add buttons.
        Fresh();
        c.setup(*this);
        // Asks for the refresh explicitly, so a row does not depend on its setup having sent a
        // message of its own.
        Main().RefreshView();
        EXPECT_EQ(Look(), c.seen);
    }
}

TEST_F(MainWindowTest, BadgesMarkWhatCanBeBuiltOrBoughtAndFollowTheWallet) {
    MainWindow& m = Main();
    EXPECT_TRUE(m.SSNew->activeSelf()) << "a fresh world has parts to build";
    EXPECT_FALSE(m.UpgradeNew->activeSelf());
    ResearcherMgr::Instance().CreateResearcherAtPosition(engine::Vector3());
    CurrencyMgr::Instance().AddCoin(1000000);  // CoinChange: the badges follow
    EXPECT_TRUE(m.UpgradeNew->activeSelf());
    // Takes away the whole balance, which shows that a researcher without money does not keep the
    // badge on.
    CurrencyMgr::Instance().AddCoin(-CurrencyMgr::Instance().Coin());
    EXPECT_FALSE(m.UpgradeNew->activeSelf());

    // A collected gift is new until viewed.
    ResearchDialogueMgr::Instance().CollectGift("g_drill");
    EXPECT_TRUE(m.transCollectionTip->activeSelf());
    ResearchDialogueMgr::Instance().MarkGiftViewed("g_drill");
    EXPECT_FALSE(m.transCollectionTip->activeSelf());

    // The mine's badge: research money to collect, or a stage to build.
    MeteoriteMgr::Instance().SetState(MeteoriteState::BaseBuild);
    // The badge has two possible reasons, so the wallet is left empty here: research money alone
    // must be enough to light it.
    MeteoriteMgr::Instance().SetResearchState(MeteoriteResearchState::GetMoney);
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
    EXPECT_TRUE(m.transMeteoriteTip->activeSelf());
    EXPECT_FALSE(m.transbtnUpMetTip->activeSelf()) << "no coins for the next stage";
    MeteoriteMgr::Instance().SetResearchState(MeteoriteResearchState::CD);
    // No research message follows the change to CD; the coin message makes the badges refresh. One
    // coin is too little for a stage, so neither reason is left.
    CurrencyMgr::Instance().AddCoin(1.0f);
    EXPECT_FALSE(m.transMeteoriteTip->activeSelf());
}

TEST_F(MainWindowTest, WorldProgressShowsTruncatedWholePercentAndNoneForAWorldWithoutParts) {
    MainWindow& m = Main();
    EXPECT_EQ(m.txtFillWorld->text(), "0%");
    EXPECT_EQ(m.imgWorld->sprite(), "Space_2") << "the next world's picture";
    // Every ordinary part but one: (n - 1) / n, truncated, never rounded up.
    std::vector<BuildingItemData*> ordinary;
    for (BuildingItemData* part : Buildings().BuildingItemDataList)
        if (!part->IsMeteorite()) ordinary.push_back(part);
    ASSERT_GT(ordinary.size(), 2u);
    // Writing i + 1 < size() leaves out the last part without subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < ordinary.size(); ++i)
        ordinary[i]->BuildAll();
    Send::SendMsg(SendType::RefreshBuildProgress);
    const size_t n = ordinary.size();
    // Integer division truncates like the label. With 40 parts, 39 finished ones make 3900 / 40 =
    // 97, although the exact value is 97.5.
    const int32_t percent = static_cast<int32_t>(100 * (n - 1) / n);
    EXPECT_EQ(m.txtFillWorld->text(), std::to_string(percent) + "%");
    // The bar is not truncated: it carries the exact share, while the text beside it shows whole
    // percent.
    EXPECT_NEAR(m.imgFillWorld->fillAmount(), static_cast<float>(n - 1) / static_cast<float>(n), 1e-6f);

    // The list holds plain pointers, so clearing it destroys no part and the copy can put them all
    // back.
    const auto kept = Buildings().BuildingItemDataList;
    Buildings().BuildingItemDataList.clear();
    // With no parts the share would be 0 / 0; text and bar both have to come out as zero.
    m.RefreshView();
    EXPECT_EQ(m.txtFillWorld->text(), "0%");
    EXPECT_EQ(m.imgFillWorld->fillAmount(), 0.0f);
    Buildings().BuildingItemDataList = kept;

    // Even 99.9 % reads as 99%, so 100% appears only when the world is complete.
    EXPECT_EQ(MainWindow::ProgressText(0.999f), "99%");
    EXPECT_EQ(MainWindow::ProgressText(1.0f), "100%");
}

TEST_F(MainWindowTest, ReopeningLeavesOneHandlerOnEveryButton) {
    for (int i = 0; i < 3; ++i) {
        WindowMgr::Instance().CloseWindow<MainWindow>();
        // Gives the closing time to finish, so the next call is a real reopening.
        Seconds(0.5f);
        WindowMgr::Instance().OpenWindow<MainWindow>();
    }
    ASSERT_NE(ResearcherMgr::Instance().CreateResearcherAtPosition(engine::Vector3()), nullptr);
    Send::SendMsg(SendType::RefreshResearcherCount);  // the upgrade button shows with the first researcher
    MainWindow& m = Main();
    // Counts sounds first and, after being set back to 0, the relayed messages of the closed
    // screen. The handlers hold it by reference, so they are unregistered before the test ends.
    int sounds = 0;
    Send::RegisterMsg(SendType::PlaySound,
                      BroadcastCallBack(this, "sound", [&](const MsgArgs&) { ++sounds; }));
    log.Clear();
    m.btnUpgrade->Press();
    // A handler added by each reopening would play the sound several times for this one press.
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("UpgradeWindow")) << "one press, one sound, the window open";
    // Closed again, so the window of the next press is opened and checked by itself.
    WindowMgr::Instance().CloseWindow("UpgradeWindow");
    m.btnSS->Press();
    EXPECT_EQ(sounds, 2);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("SSWindow")) << "one press, one sound, the building list open";
    WindowMgr::Instance().CloseWindow("SSWindow");
    m.btnSet->Press();
    EXPECT_EQ(sounds, 3);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("SettingWindow")) << "one press, one sound, the settings open";
    WindowMgr::Instance().CloseWindow("SettingWindow");
    // The map button shows once all ordinary parts are built; the message after it tells the
    // screen to look again.
    FinishEveryOrdinaryPart();
    Send::SendMsg(SendType::BuildTaskFinish);
    m.btnMap->Press();
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("NewWorldWindow"));
    // Removes the sound counter before the variable is reused, so a late sound cannot be taken for
    // a relayed message.
    Send::UnregisterAll(this);

    // Closed, the screen reacts to nothing.
    WindowMgr::Instance().CloseWindow<MainWindow>();
    sounds = 0;
    Send::RegisterMsg(SendType::ADRewardShowBtn,
                      BroadcastCallBack(this, "relay", [&](const MsgArgs&) { ++sounds; }));
    // An open screen would answer the offer with ADRewardShowBtn. The count must stay at 0,
    // because closing has to end its subscriptions as well.
    ADRewardMgr::Instance().GetInfo(ADRewardType::Manager)->Show();
    EXPECT_EQ(sounds, 0);
    Send::UnregisterAll(this);
}

TEST_F(MainWindowTest, TheTutorialAdvancesFromItsButtonsAndTheZoomStepWaitsTwoSecondsForAPress) {
    TutorialCtrl& tutorial = TutorialMgr::Instance().tutorialCtrl;
    tutorial.SetProgress(true, BaseTutorialState::DragWin);
    Main().RefreshView();
    // This press comes at the very start of the step. At its release 0.1 s have passed, and 1.1 s
    // at the check below, still short of the 2 s.
    engine::Input::FeedMouseButton(0, true);
    Seconds(0.1f);
    engine::Input::FeedMouseButton(0, false);
    Seconds(1.0f);
    EXPECT_EQ(tutorial.GetCurFeatureType(), BaseTutorialState::DragWin) << "presses before 2 s are ignored";
    Seconds(1.0f);
    // About 2.1 s into the step, so the press counts. The button was released earlier, which makes
    // this a new press and not a held one.
    engine::Input::FeedMouseButton(0, true);
    Seconds(0.1f);
    engine::Input::FeedMouseButton(0, false);
    Seconds(0.1f);
    // An ASSERT, because the button checks that follow make sense only on the building list step.
    ASSERT_EQ(tutorial.GetCurFeatureType(), BaseTutorialState::BuildBuildingMain);
    EXPECT_TRUE(Main().broSS->IsActive()) << "the step's button shows at once";
    EXPECT_FALSE(Main().broFac->IsActive());

    Main().btnFac->Press();  // not this step's button
    EXPECT_EQ(tutorial.GetCurFeatureType(), BaseTutorialState::BuildBuildingMain);
    // The expected button both moves the tutorial on and is the same one that opens the building
    // list in normal play.
    Main().btnSS->Press();
    EXPECT_EQ(tutorial.GetCurFeatureType(), BaseTutorialState::BuildFacilityMain);
}

TEST_F(MainWindowTest, AVisitorTipShowsItsRowAndOpensTheVisitorWindowOnce) {
    MainWindow& m = Main();
    EXPECT_FALSE(m.btnSatellite->gameObject()->activeSelf());
    Send::SendMsg(SendType::ShowTip, FighterType::Alien);
    EXPECT_TRUE(m.btnSatellite->gameObject()->activeSelf());
    EXPECT_EQ(m.imgSatellite->sprite(), "main_alien");
    EXPECT_EQ(m.txtSatellite->text(), "Welcome");
    log.Clear();
    m.btnSatellite->Press();
    EXPECT_FALSE(m.btnSatellite->gameObject()->activeSelf());
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GoldItemWindow"));
    EXPECT_EQ(GoldItemWindow::Instance()->fighterType, FighterType::Alien);
    m.btnSatellite->Press();  // hidden: a second press opens nothing more
    EXPECT_EQ(GoldItemWindow::Instance()->unpaidOpening, 1u) << "opened once";

    // Brings the tip up again first, so that hiding it has something to do.
    Send::SendMsg(SendType::ShowTip, FighterType::Satellite);
    Send::SendMsg(SendType::HideTip);
    EXPECT_FALSE(m.btnSatellite->gameObject()->activeSelf());

    // A visitor kind without a row: logged, and no tip.
    Send::SendMsg(SendType::ShowTip, FighterType::Gold);
    // Comes straight after a request for Gold, and the button must not be left showing from either
    // of them.
    Send::SendMsg(SendType::ShowTip, FighterType::End);
    EXPECT_TRUE(log.Contains("no visitor row for End", engine::LogType::Error));
    EXPECT_FALSE(m.btnSatellite->gameObject()->activeSelf());
}

}  // namespace

namespace {

// Starts with the mine shown and in view, the situation in which the research and stage panels can
// appear.
class MeteoritePanelsTest : public MainWindowTest {
public:
    void SetUp() override {
        MainWindowTest::SetUp();
        WorkerMgr::Instance().SetCanUseViewCount(2);
        Send::SendMsg(SendType::RefreshMeteoriteShow);  // the mine shows with the second worker
        // The mine's panels depend on the player looking at it, so this has to be in place before
        // a test checks them.
        Send::SendMsg(SendType::RefreshLookMeteoriteView, true);
        // Registered last, so the sounds of the boot and of the mine's appearance stay out of the
        // record.
        Send::RegisterMsg(SendType::PlaySound, BroadcastCallBack(this, "sound", [this](const MsgArgs& a) {
                              if (auto s = a[0].TryGet<SoundType>()) sounds.push_back(*s);
                          }));
    }
    void TearDown() override { Send::UnregisterAll(this); }
    static MeteoriteMgr& Mine() { return MeteoriteMgr::Instance(); }
    static ResearchPanel& Research() { return *Main().researchPanel; }
    std::vector<SoundType> sounds;
};

TEST_F(MeteoritePanelsTest, TheResearchPanelShowsExactlyTheStepOfTheCycle) {
    using R = MeteoriteResearchState;
    // Past the base stage the research panel may show; with the mine merely shown it stays hidden.
    Mine().SetState(MeteoriteState::EX02Build);
    Main().RefreshView();
    ASSERT_TRUE(Research().IsActive());
    struct Case {
        R state;
        bool send, under, money, cd;
    };
    // Each state turns on exactly one sub-panel, and None turns on none. The cases run on one
    // screen without a restart, so a sub-panel that failed to switch off would be seen in the next
    // case.
    for (Case c : {Case{R::None, 0, 0, 0, 0}, Case{R::Send, 1, 0, 0, 0}, Case{R::UnderResearch, 0, 1, 0, 0},
                   Case{R::GetMoney, 0, 0, 1, 0}, Case{R::CD, 0, 0, 0, 1}}) {
        SCOPED_TRACE(EnumName(c.state));
        Mine().SetResearchState(c.state);
        Send::SendMsg(SendType::RefreshMeteoriteResearch);
        EXPECT_EQ(Research().txtResearcherCount->text(), "0/4") << "researchers inside over the places";
        EXPECT_EQ(Research().sendPanel.gameObject->activeSelf(), c.send);
        EXPECT_EQ(Research().underResearchPanel.gameObject->activeSelf(), c.under);
        EXPECT_EQ(Research().getMoneyPanel.gameObject->activeSelf(), c.money);
        EXPECT_EQ(Research().cdPanel.gameObject->activeSelf(), c.cd);
    }

    // The two values are the time elapsed and the full length. 300 - 224.5 leaves 75.5 s, which is
    // rounded up to 76 s and shown as 01:16, while the bar fills with the elapsed share, about
    // 0.75.
    Send::SendMsg(SendType::RefreshMeteoriteResearchTime, 224.5f, 300.0f);
    EXPECT_EQ(Research().underResearchPanel.txtUnderResearchTime->text(), "01:16");
    EXPECT_NEAR(Research().underResearchPanel.imgUnderResearchTime->fillAmount(), 224.5f / 300.0f, 1e-6f);
    // A length of 0 must not be divided by; the bar is expected to be empty.
    Send::SendMsg(SendType::RefreshMeteoriteResearchTime, 0.0f, 0.0f);
    EXPECT_EQ(Research().underResearchPanel.imgUnderResearchTime->fillAmount(), 0.0f) << "no length, no fill";
    // The wait has run its full 1200 s, so the time left is zero.
    Send::SendMsg(SendType::RefreshMeteoriteResearchWaitTime, 1200.0f, 1200.0f);
    EXPECT_EQ(Research().cdPanel.txtCD->text(), "00:00");
    // Written straight into the manager to get a known sum. One message has to update both labels,
    // the running one and the one to collect.
    Mine().m_researchMoney = 12345.0;
    Send::SendMsg(SendType::RefreshMeteoriteResearchMoney);
    EXPECT_EQ(Research().underResearchPanel.txtMoney->text(), "12.3K");
    EXPECT_EQ(Research().getMoneyPanel.txtGetMoney->text(), "12.3K");

    // Looking away hides the panel.
    Send::SendMsg(SendType::RefreshLookMeteoriteView, false);
    EXPECT_FALSE(Research().IsActive());
}

TEST_F(MeteoritePanelsTest, TheResearchButtonsDriveTheCycle) {
    Mine().SetState(MeteoriteState::BaseBuild);
    // The button does its work from the Send state, so the state is set by hand instead of playing
    // through the cycle.
    Mine().SetResearchState(MeteoriteResearchState::Send);
    Main().RefreshView();
    Research().sendPanel.btnSend->Press();
    EXPECT_EQ(Mine().ResearchState(), MeteoriteResearchState::UnderResearch);
    EXPECT_TRUE(Research().underResearchPanel.gameObject->activeSelf());
    EXPECT_EQ(sounds, std::vector<SoundType>{SoundType::Do});

    std::vector<std::string> asked;
    // Replaces the road for the skip button and keeps nothing but the placement name. The reward
    // callback is dropped, so the test ends at the request and does not skip the wait.
    MyAdManager::SetRewardedRoadForTests(
        {[] { return true; },
         [&](const std::string& p, std::function<void()>, std::function<void()>) { asked.push_back(p); }});
    Mine().SetResearchState(MeteoriteResearchState::CD);
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
    Research().cdPanel.btnSkip->Press();
    EXPECT_EQ(asked, std::vector<std::string>{"MeteoriteResearchSkip"});
    EXPECT_EQ(sounds.back(), SoundType::Ding);
}

TEST_F(MeteoritePanelsTest, TheStageBuildPanelShowsItsCostsAndBuildsOnlyWhenAStageCanBeBuilt) {
    MainWindow& m = Main();
    // The choice of panel depends on the state: with the mine only shown, the press opens the
    // first-stage panel and not the one for extensions.
    ASSERT_EQ(Mine().State(), MeteoriteState::Show);
    ASSERT_TRUE(m.broUpgradeMeteorite->IsActive());
    m.btnUpgradeMeteorite->Press();
    MeteoriteBuildPanel& panel = *m.meteoriteBuildPanelFirst;
    ASSERT_TRUE(panel.IsActive());
    EXPECT_FALSE(m.meteoriteBuildPanelExtend->IsActive());
    EXPECT_FALSE(panel.transUnderConstruction->activeSelf());
    const BuildItemData* unit = Mine().GetBuildItemData()->buildItemData();
    // The button has three material chips whatever the stage costs; those beyond the stage's
    // material list are hidden.
    ASSERT_EQ(panel.btnView->matViews.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MatView& chip = *panel.btnView->matViews[i];
        const bool used = i < unit->BuildCurrencyTypeList.size();
        EXPECT_EQ(chip.gameObject()->activeSelf(), used);
        // Must come before the reads below, which would index past the end of the material list.
        if (!used) continue;
        const EnumCurrencyType mat = unit->BuildCurrencyTypeList[i];
        EXPECT_EQ(chip.imgIcon->sprite(), std::string(EnumName(mat)) + "_w1");
        EXPECT_EQ(chip.txtCount->text(), std::to_string(unit->Find(mat)->GetCost(0)));
    }
    EXPECT_EQ(panel.btnView->txtCount->text(), "500");
    // The green channel tells the two colours apart: 0 when the price cannot be paid, 1 when it
    // can.
    EXPECT_EQ(panel.btnView->txtCount->color().g, 0.0f) << "red: the wallet is empty";

    // Too few coins: the press changes nothing.
    panel.btnView->btn->Press();
    // Calls the handler directly as well, so the refusal has to come from the price check itself
    // and not from the state of the button.
    panel.OnBuildClick();
    EXPECT_TRUE(panel.IsActive());
    EXPECT_FALSE(Mine().HasTask());

    int built = 0;
    Send::RegisterMsg(SendType::BuildMeteorite,
                      BroadcastCallBack(this, "built", [&](const MsgArgs&) { ++built; }));
    // Enough for one stage and no more than that twice over: 1200 - 500 leaves the 700 checked
    // below, and 700 would cover another 500 if a second press were charged.
    CurrencyMgr::Instance().AddCoin(1200);
    EXPECT_EQ(panel.btnView->txtCount->color().g, 1.0f) << "the price follows the wallet";
    // Drops the sounds of the earlier presses, so the list below belongs to the successful build
    // alone.
    sounds.clear();
    panel.btnView->btn->Press();
    EXPECT_TRUE(Mine().HasTask());
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 700.0f);
    EXPECT_FALSE(panel.IsActive());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(sounds, (std::vector<SoundType>{SoundType::Pop, SoundType::Pop}));

    // A stage is queued: the panel shows only that, and a press charges nothing.
    m.btnUpgradeMeteorite->Press();
    ASSERT_TRUE(panel.IsActive());
    EXPECT_TRUE(panel.transUnderConstruction->activeSelf());
    // There is money for another stage at this point, so it is the queued task that has to stop
    // the charge.
    panel.OnBuildClick();
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), 700.0f);
    EXPECT_EQ(built, 1);
    panel.btnClose->Press();
    EXPECT_FALSE(panel.IsActive());
    // Opened once more because the panel has two close buttons and each is checked from the open
    // state.
    m.btnUpgradeMeteorite->Press();
    panel.btnCloseAll->Press();
    EXPECT_FALSE(panel.IsActive());
}

}  // namespace
