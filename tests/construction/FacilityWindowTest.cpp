/*
 * Drives the facility list window and its rows as a player would and checks what they show and
 * start. Most tests put facilities, coins or queue places into a known state, open the window,
 * fetch a row with RowOf, press its button or let frames pass, and read the row again. FaceOf
 * turns a row into a plain Face, so that a whole appearance is compared at once and a failure
 * prints all of it. The state lives in shared managers, which is why the table tests call Fresh
 * before each case and do their setup before the row or window is made.
 */
#include "construction/FacilityWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "construction/FacilityItemView.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "framework/AcNumMgr.h"
#include "framework/FrameworkUiRegistration.h"
#include "framework/LocalSave.h"
#include "framework/TutorialMgr.h"
#include "framework/WindowMgr.h"
#include "screens/AdsWindow.h"
#include "screens/KVMsgTipWindow.h"
#include "tests/construction/BuildListFixture.h"

namespace {

using GamePlay::UI::FacilityWindow;
using F = FacilityType;

// What a facility row shows.
struct Face {
    bool isNew;
    std::string level;         // the level text, empty when hidden
    std::string lock;          // the lock's reason, empty when hidden
    std::string construction;  // the construction label, empty when hidden
    std::string button;        // "build", "upgrade" or empty
    std::string price;
    // The price is drawn in pure white, which goes together with a button that can be pressed.
    // Stays false when no button shows.
    bool white;
    bool operator==(const Face&) const = default;
};

// GoogleTest prints a Face through this operator when a comparison fails. It has to stay in the
// same namespace as Face to be found.
std::ostream& operator<<(std::ostream& os, const Face& f) {
    return os << "new " << f.isNew << " level '" << f.level << "' lock '" << f.lock << "' construction '"
              << f.construction << "' button '" << f.button << "' price '" << f.price << "' white "
              << f.white;
}

// Reads a text only if its object is active, so leftover text in a hidden label does not count. It
// also makes two checks of its own on every call: never both buttons at once, and a button that
// can be pressed exactly when its price is white.
Face FaceOf(const FacilityItemView& row) {
    // The empty braces clear the flags too; without them a row with no button would leave white
    // undefined.
    Face f{};
    f.isNew = row.goNew->activeSelf();
    if (row.txtLv->gameObject()->activeSelf()) f.level = row.txtLv->text();
    if (row.transLock->activeSelf()) f.lock = row.txtLock->text();
    if (row.transConstruction->activeSelf()) f.construction = row.txtConstruction->text();
    const bool build = row.btnBuildView->gameObject->activeSelf();
    const bool upgrade = row.btnUpgradeView->gameObject->activeSelf();
    EXPECT_FALSE(build && upgrade) << "one button at a time";
    if (build || upgrade) {
        const BtnView& b = build ? *row.btnBuildView : *row.btnUpgradeView;
        f.button = build ? "build" : "upgrade";
        f.price = b.txtCount->text();
        f.white = b.txtCount->color() == engine::Color(1, 1, 1, 1);
        EXPECT_EQ(b.btn->interactable(), f.white);
    }
    return f;
}

class FacilityWindowTest : public BuildListFixture<FacilityWindow> {
protected:
    // Finds the facility in the list by address, scrolls to it and returns the row now showing it.
    // Gives null if the facility is not listed, so callers assert on the result.
    static FacilityItemView* RowOf(FacilityWindow* w, const FacilityData& facility) {
        const auto& list = w->scrollRect->Data()->List();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() != &facility) continue;
            // Only rows in sight have a holder, so the scroll has to come before the holder is
            // asked for.
            w->scrollRect->ScrollTo(static_cast<int32_t>(i));
            return dynamic_cast<FacilityItemView*>(
                w->scrollRect->GetItemViewsHolderIfVisible(static_cast<int32_t>(i)));
        }
        return nullptr;
    }
    // SetLevelData takes no level of its own, so it has to follow the change of level.
    static void SetLevel(FacilityData& f, int32_t level) {
        f.SetLevel(level);
        f.SetLevelData();
    }
    static void SetAll(int32_t level) {
        for (FacilityData* f : Facilities().FacilityDataList)
            SetLevel(*f, level);
    }
    // One row bound to a facility without the window or its list. The facility must be in its
    // final state before this is made, as nothing here redraws the row later.
    struct LoneRow : LoneBuildRow<FacilityItemView> {
        explicit LoneRow(FacilityData& facility) : LoneBuildRow("ui/Prefab/FacilityItem", facility) {}
    };
    static float Coins() { return CurrencyMgr::Instance().Coin(); }
};

// Each case prepares a facility, builds a lone row for it and compares the full Face; rows with a
// button also have their material chips checked.
TEST_F(FacilityWindowTest, RowFaces) {
    struct Case {
        const char* what;
        F facility;
        std::function<void()> setup;
        Face want;
    };
    const Case cases[] = {
        {"first level, free", F::PressingMachine, [] {}, {true, "", "", "", "build", "Free", true}},
        {"its building unfinished",
         F::EnergyBarPoint,
         [] {},
         {false, "", "Need to unlock the space station item", "", "", "", false}},
        {"highest level",
         F::AlloyPoint,
         [] { SetLevel(Facility(F::AlloyPoint), 10); },
         {false, "Lv10", "Max Level", "", "", "", false}},
        {"level 1 while others are unbuilt",
         F::AlloyPoint,
         [] { SetLevel(Facility(F::AlloyPoint), 1); },
         {false, "Lv1", "Need to unlock all facility", "", "", "", false}},
        {"three above the lowest",
         F::AlloyPoint,
         [] {
             // The order matters, since SetAll would overwrite the single level. With the others
             // at 2 and this one at 5 it is three ahead, and the lock names the lowest level, 2.
             // With all at 3, as in the next cases, the upgrade is offered.
             SetAll(2);
             SetLevel(Facility(F::AlloyPoint), 5);
         },
         {false, "Lv5", "Finish all Lv2 facility", "", "", "", false}},
        {"level 3, too dear", F::AlloyPoint, [] { SetAll(3); }, {false, "Lv3", "", "", "upgrade", "", false}},
        {"level 3, paid",
         F::AlloyPoint,
         [] {
             SetAll(3);
             // Gives exactly the price, so the case also shows that having just enough counts as
             // enough. The price is read after SetAll because it goes with the level.
             GiveCoins(Facility(F::AlloyPoint).GetCost());
         },
         {false, "Lv3", "", "", "upgrade", "", true}},
        {"materials on their way",
         F::AlloyPoint,
         [] {
             SetAll(3);
             GiveCoins(Facility(F::AlloyPoint).GetCost());
             // An ASSERT inside a lambda leaves only the lambda. The case goes on afterwards, and
             // the comparison of the face would fail as well.
             ASSERT_TRUE(Facility(F::AlloyPoint).StartBuild());
         },
         {false, "Lv3", "", "Under Construction", "", "", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.setup();
        FacilityData& facility = Facility(c.facility);
        LoneRow row(facility);
        Face want = c.want;
        // Upgrade prices come from the facility's data and are formatted as the game does it, so
        // the table leaves them empty. A first level keeps the "Free" written in its row.
        if (want.button == "upgrade") want.price = AcNumMgr::ACNum(static_cast<double>(facility.GetCost()));
        EXPECT_EQ(FaceOf(row.view), want);
        EXPECT_EQ(row.view.imgIcon->sprite(), facility.GetIconName());
        EXPECT_EQ(row.view.txtTittle->text(), facility.RefData->Tittle);
        if (want.button.empty()) continue;
        // The chips show what this level's job will ask for.
        const BtnView& b = want.button == "build" ? *row.view.btnBuildView : *row.view.btnUpgradeView;
        const BuildItemData* unit = facility.buildItemData();
        for (size_t i = 0; i < b.matViews.size(); ++i) {
            MatView* chip = b.matViews[i].Get();
            // The number of chips is fixed by the button, the number of materials by the unit.
            // With two materials, chips 0 and 1 must show and every later one must be hidden.
            const bool used = i < unit->BuildCurrencyTypeList.size();
            EXPECT_EQ(chip->gameObject()->activeSelf(), used) << "chip " << i;
            if (!used) continue;
            const EnumCurrencyType mat = unit->BuildCurrencyTypeList[i];
            EXPECT_EQ(chip->imgIcon->sprite(), std::string(EnumName(mat)) + "_w1");
            // The amount is asked for at the current level, before the job raises it.
            EXPECT_EQ(chip->txtCount->text(), std::to_string(unit->Find(mat)->GetCost(facility.Level())));
        }
    }
}

TEST_F(FacilityWindowTest, ListsEveryFacilityInTableOrder) {
    SetLevel(Facility(F::AlloyPoint), 10);  // finished ones stay
    FacilityWindow* w = Open();
    ASSERT_NE(w, nullptr);
    // Both vectors hold base pointers, so the comparison checks identity and order together: a
    // missing, doubled or swapped facility fails it.
    std::vector<Tarvik::IBaseModel*> want(Facilities().FacilityDataList.begin(),
                                          Facilities().FacilityDataList.end());
    std::vector<Tarvik::IBaseModel*> got;
    for (const auto& m : w->scrollRect->Data()->List())
        got.push_back(m.get());
    EXPECT_EQ(got, want);
    EXPECT_NEAR(w->scrollRect->GetItemSize(0), 210.0f, 1e-4f);
    // Row 1 starts after one row of 210 and a gap of 25, at 235.
    EXPECT_NEAR(w->scrollRect->GetItemOffset(1), 210.0 + 25.0, 1e-3);
}

// A level that completes leaves the queue; its row must not keep saying it is being built.
TEST_F(FacilityWindowTest, AFinishedLevelIsRedrawnWithoutAnyOtherChange) {
    Facilities().AddScheduleQueue();  // two places: the window stays open after the press
    game.workers = std::make_unique<FakeWorkerSet>(10, 10);
    FacilityData& machine = Facility(F::PressingMachine);
    FacilityWindow* w = Open();
    FacilityItemView* row = RowOf(w, machine);
    ASSERT_NE(row, nullptr);
    row->btnBuildView->btn->Press();
    ASSERT_TRUE(Facilities().IsScheduled(&machine));
    ASSERT_TRUE(IsOpen());
    Frames(3);
    // The row is looked up again after the frames, because the list may have given the old holder
    // to another facility.
    row = RowOf(w, machine);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(FaceOf(*row).construction, "Under Construction");
    Stock::PutFor(&machine);
    ASSERT_TRUE(game.RunUntil(
        [&] { return machine.buildItemData()->State() == BuildingState::WaitBuildOver; }, 200, 0.02f));
    // Asks for the redraw by hand, since only the label for the build time is of interest here.
    // The last stage must do without this call.
    w->RefreshData();
    EXPECT_EQ(FaceOf(*row).construction, "Queuing") << "every material in, the build time runs";
    ASSERT_TRUE(game.RunUntil([&] { return machine.Level() == 1; }, 2000, 0.02f));
    // No refresh is requested after the level completes. The row has to pick up the change within
    // these frames by itself.
    Frames(3);
    row = RowOf(w, machine);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(FaceOf(*row), (Face{false, "Lv1", "Need to unlock all facility", "", "", "", false}));
}

TEST_F(FacilityWindowTest, BuildPressFollowsTheQueueRules) {
    // Has to exist before the press, or the message sent by it would not be counted.
    Counter mainNew(SendType::RefreshMainNew);
    FacilityWindow* w = Open();
    FacilityItemView* row = RowOf(w, Facility(F::PressingMachine));
    ASSERT_NE(row, nullptr);
    row->btnBuildView->btn->Press();  // nothing runs: starts, and fills the queue
    EXPECT_TRUE(TaskMgr::Instance().HasTask(&Facility(F::PressingMachine)));
    EXPECT_EQ(mainNew.count, 1);
    EXPECT_FALSE(IsOpen());
    Frames(30);

    // One level job runs: the next press offers the advert; its reward buys a place and starts the level.
    w = Open();
    // The earlier row belonged to the window that closed, so it is fetched anew from the one just
    // opened.
    row = RowOf(w, Facility(F::PackagingMachine));
    ASSERT_NE(row, nullptr);
    row->btnBuildView->btn->Press();
    ASSERT_TRUE(AdsWindow::IsOpenOn(ADRewardType::Schedule));
    AdsWindow::GrantReward();
    EXPECT_TRUE(TaskMgr::Instance().HasTask(&Facility(F::PackagingMachine)));
    EXPECT_EQ(Facilities().GetQueueInfoNum(), 1);
    EXPECT_TRUE(IsOpen());

    // A scheduled facility does nothing; four scheduled show "Queue Max".
    const int ads = AdsWindow::OpenCount();
    // Calls the handler directly, because a scheduled facility shows no button that could be
    // pressed. The unchanged advert count shows that the click is ignored.
    row->OnBtnBuildClick();
    EXPECT_EQ(AdsWindow::OpenCount(), ads);
    // Together with the first place and the one from the advert this makes four. Pressing,
    // packaging, energy bar and punching fill them below.
    Facilities().AddScheduleQueue();
    Facilities().AddScheduleQueue();
    // The cloister and the work room standing open four more machines and the energy lift.
    for (BuildingItemData* part : Buildings().BuildingItemDataList) {
        const BuildingType type = part->RefData->BuildingType;
        // Parts that are already complete are skipped.
        if ((type == BuildingType::Cloister || type == BuildingType::WorkRoom) && !part->IsMax())
            part->BuildAll();
    }
    ASSERT_TRUE(Facility(F::EnergyBarPoint).StartBuild());
    ASSERT_TRUE(Facility(F::PunchingMachine).StartBuild());
    ASSERT_TRUE(Facilities().IsScheduleMax());
    Frames(3);
    row = RowOf(w, Facility(F::FortifyMachine));
    ASSERT_NE(row, nullptr);
    // The button is still offered with a full queue; the limit is told only when it is pressed.
    ASSERT_EQ(FaceOf(*row).button, "build");
    // Messages add up over the test, so the new one is recognised by the count growing by one.
    const size_t tips = KVMsgTipWindow::Shown().size();
    row->btnBuildView->btn->Press();
    ASSERT_EQ(KVMsgTipWindow::Shown().size(), tips + 1);
    EXPECT_EQ(KVMsgTipWindow::Shown().back(), "Queue Max");
    EXPECT_FALSE(TaskMgr::Instance().HasTask(&Facility(F::FortifyMachine)));
}

TEST_F(FacilityWindowTest, TheFirstLevelStartedAtTheFacilityStepEndsTheTutorial) {
    struct Case {
        BaseTutorialState step;
        // Whether the press is expected to end the tutorial.
        bool ends;
    };
    for (Case c :
         {Case{BaseTutorialState::BuildFacilityMain, false}, Case{BaseTutorialState::BuildFacility, true}}) {
        SCOPED_TRACE(static_cast<int>(c.step));
        Fresh();
        TutorialCtrl& tutorial = TutorialMgr::Instance().tutorialCtrl;
        // The step is set before the window opens, so that window and press both meet it. The same
        // press is made in both cases and only the step differs.
        tutorial.SetProgress(true, c.step);
        FacilityWindow* w = Open();
        FacilityItemView* row = RowOf(w, Facility(F::PressingMachine));
        ASSERT_NE(row, nullptr);
        row->btnBuildView->btn->Press();
        ASSERT_TRUE(TaskMgr::Instance().HasTask(&Facility(F::PressingMachine)));
        EXPECT_EQ(tutorial.IsInFeature(), !c.ends);
    }
}

TEST_F(FacilityWindowTest, FacilitiesShownAsNewAreNoLongerNewAfterClosing) {
    FacilityWindow* w = Open();
    FacilityItemView* row = RowOf(w, Facility(F::PressingMachine));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->goNew->activeSelf());
    // The window notes which facilities it showed as new; closing it then clears the flag of those
    // alone.
    EXPECT_TRUE(w->visibleNewItems.count(&Facility(F::PressingMachine)));
    EXPECT_FALSE(w->visibleNewItems.count(&Facility(F::EnergyBarPoint))) << "held back: no NEW";
    EXPECT_FALSE(w->visibleNewItems.count(&Facility(F::AlloyPoint))) << "built: no NEW";
    w->CloseWindow();
    EXPECT_FALSE(Facility(F::PressingMachine).isNew);
    // A facility whose mark was held back stays new, so its mark is not lost before the player
    // could see it.
    EXPECT_TRUE(Facility(F::EnergyBarPoint).isNew);
    Frames(30);
    w = Open();
    row = RowOf(w, Facility(F::PressingMachine));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->goNew->activeSelf());
}

TEST_F(FacilityWindowTest, CoinChangesAndAddedJobsRedrawOnceTheNextFrame) {
    // At an equal level of 3 nothing locks the alloy row, so lack of coins is the only reason its
    // price is not white.
    SetAll(3);
    FacilityWindow* w = Open();
    FacilityItemView* row = RowOf(w, Facility(F::AlloyPoint));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(FaceOf(*row).white);
    // Read after RowOf, because scrolling may bind rows too.
    const int64_t binds = w->scrollRect->bindCount();
    const int32_t visible = w->scrollRect->VisibleItemsCount();
    const float price = Facility(F::AlloyPoint).GetCost();
    // Each share is a tenth of the price plus one, so ten of them exceed the price by 10: for a
    // price of 100, ten times 11 gives 110. The extra also covers rounding in the division.
    for (int32_t i = 0; i < 10; ++i)
        GiveCoins(price / 10.0f + 1.0f);
    Send::SendMsg(SendType::RefreshBuildWinData);
    Frames(1);
    EXPECT_EQ(w->scrollRect->bindCount(), binds);
    Frames(1);
    // Ten coin changes and one message cause a single redraw. With 5 visible rows the count would
    // grow by 5, not by 55.
    EXPECT_EQ(w->scrollRect->bindCount(), binds + visible);
    EXPECT_TRUE(FaceOf(*row).white);
    Frames(5);
    EXPECT_EQ(w->scrollRect->bindCount(), binds + visible);
}

}  // namespace
