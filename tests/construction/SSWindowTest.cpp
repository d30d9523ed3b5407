#include "construction/SSWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "construction/BuildingItemView.h"
#include "construction/SubTitleUIView.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Input.h"
#include "framework/AcNumMgr.h"
#include "framework/FrameworkUiRegistration.h"
#include "framework/LocalSave.h"
#include "framework/WindowMgr.h"
#include "screens/AdsWindow.h"
#include "screens/KVMsgTipWindow.h"
#include "tests/construction/BuildListFixture.h"

namespace {

using GamePlay::UI::SSWindow;
using U = BuildingUnlockedItem;

// What a part row shows.
struct Face {
    bool isNew;
    std::string lock;          // the lock's reason, empty when the lock is hidden
    std::string construction;  // the construction label, empty when hidden
    bool button;
    std::string price;  // on a shown button
    bool white;
    bool pressable;
    bool operator==(const Face&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Face& f) {
    return os << "new " << f.isNew << " lock '" << f.lock << "' construction '" << f.construction
              << "' button " << f.button << " price '" << f.price << "' white " << f.white << " pressable "
              << f.pressable;
}

Face FaceOf(const BuildingItemView& row) {
    Face f{};
    f.isNew = row.goNew->activeSelf();
    if (row.transLock->activeSelf()) f.lock = row.txtLock->text();
    if (row.transConstruction->activeSelf()) f.construction = row.txtConstruction->text();
    f.button = row.btnBuildView->gameObject->activeSelf();
    if (f.button) {
        f.price = row.btnBuildView->txtCount->text();
        f.white = row.btnBuildView->txtCount->color() == engine::Color(1, 1, 1, 1);
        f.pressable = row.btnBuildView->btn->interactable();
    }
    return f;
}

class SSWindowTest : public BuildListFixture<SSWindow> {
protected:
    void SetUp() override { Fresh(); }

    // A fresh install with the shipped prices.
    void Fresh() {
        RestorePrices();
        BuildListFixture::Fresh();
    }

    // The rows the list holds, as titles ("# Name") and parts.
    static std::vector<std::string> Rows(SSWindow* w) {
        std::vector<std::string> out;
        for (const auto& model : w->scrollRect->Data()->List()) {
            if (auto* b = dynamic_cast<BuildingData*>(model.get()))
                out.push_back("# " + b->config->Name);
            else if (auto* p = dynamic_cast<BuildingItemData*>(model.get()))
                out.push_back(RefEnumName(p->RefData->BuildingUnlockedItem));
        }
        return out;
    }
    // The row of a part, scrolled to the top of the view (or only looked up, when `scroll` is false: a
    // scroll may hand the holders of other rows to new rows).
    static BuildingItemView* RowOf(SSWindow* w, const BuildingItemData& part, bool scroll = true) {
        const auto& list = w->scrollRect->Data()->List();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() != &part) continue;
            if (scroll) w->scrollRect->ScrollTo(static_cast<int32_t>(i));
            return dynamic_cast<BuildingItemView*>(
                w->scrollRect->GetItemViewsHolderIfVisible(static_cast<int32_t>(i)));
        }
        return nullptr;
    }
    // Table prices changed by a test go back before the next boot.
    static void SetPrice(U item, float price) {
        auto* row = const_cast<RefBuildingItemData*>(Part(item).RefData);
        changedPrices().emplace_back(row, row->BuildCost);
        row->BuildCost = price;
    }
    static std::vector<std::pair<RefBuildingItemData*, float>>& changedPrices() {
        static std::vector<std::pair<RefBuildingItemData*, float>> changed;
        return changed;
    }
    static void RestorePrices() {
        for (auto it = changedPrices().rbegin(); it != changedPrices().rend(); ++it)
            it->first->BuildCost = it->second;
        changedPrices().clear();
    }
    void TearDown() override { RestorePrices(); }
    // A part row made from the row template on its own, bound to `part`.
    struct LoneRow : LoneBuildRow<BuildingItemView> {
        explicit LoneRow(BuildingItemData& part) : LoneBuildRow("ui/Prefab/SSItem", part) {}
    };
    static float Coins() { return CurrencyMgr::Instance().Coin(); }
};

TEST_F(SSWindowTest, ListsTheUnfinishedPartsOfEveryAllowedBuildingUnderItsTitle) {
    Part(U::Cloister_Frame).BuildAll();
    SSWindow* w = Open();
    ASSERT_NE(w, nullptr);
    // What the grade allows, in table order, without finished parts, without the mine and without a
    // building with nothing left.
    std::vector<std::string> want;
    for (const auto& [building, parts] : Buildings().BuildingItemDataDicUseful) {
        if (building->config->IsExtra || parts.empty()) continue;
        want.push_back("# " + building->config->Name);
        for (BuildingItemData* part : parts)
            want.push_back(RefEnumName(part->RefData->BuildingUnlockedItem));
    }
    const std::vector<std::string> rows = Rows(w);
    EXPECT_EQ(rows, want);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "# Cloister");
    EXPECT_EQ(rows[1], "Cloister_Floor") << "the finished frame is gone";
    for (const auto& model : w->scrollRect->Data()->List()) {
        if (auto* b = dynamic_cast<BuildingData*>(model.get())) {
            EXPECT_FALSE(b->config->IsExtra) << b->config->Name;
        }
    }

    // Rows take the holder of their kind: a title row 47.76 high, part rows 190, 25 apart.
    auto* title = dynamic_cast<SubTitleUIView*>(w->scrollRect->GetItemViewsHolderIfVisible(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->txtTitle->text(), "Cloister");
    EXPECT_NEAR(w->scrollRect->GetItemSize(0), 47.76f, 1e-4f);
    EXPECT_NEAR(w->scrollRect->GetItemSize(1), 190.0f, 1e-4f);
    EXPECT_NEAR(w->scrollRect->GetItemOffset(2) - w->scrollRect->GetItemOffset(1), 190.0 + 25.0, 1e-3);

    // A building whose parts are all finished has no title row any more.
    WindowMgr::Instance().CloseWindow<SSWindow>();
    for (BuildingItemData* part : Buildings().BuildingItemDataList)
        if (part->RefData->BuildingType == BuildingType::Cloister && !part->IsMax()) part->BuildAll();
    w = Open();
    for (const std::string& row : Rows(w))
        EXPECT_NE(row, "# Cloister");
}

TEST_F(SSWindowTest, PartRowFacesAndPrices) {
    const std::string p1500 = AcNumMgr::ACNum(1500.0, AcNumCdt::Auto, 3);
    struct Case {
        const char* what;
        U part;
        std::function<void()> setup;
        Face want;
    };
    const Case cases[] = {
        {"free with an empty wallet", U::Cloister_Frame, [] {}, {true, "", "", true, "Free", true, true}},
        {"priced 120, empty wallet", U::Ring_support_Base, [] {}, {true, "", "", true, "120", false, false}},
        {"priced 120, 120 coins",
         U::Ring_support_Base,
         [] { GiveCoins(120.0f); },
         {true, "", "", true, "120", true, true}},
        {"priced 1500, 1499 coins",
         U::Cloister_Frame,
         [] {
             SetPrice(U::Cloister_Frame, 1500.0f);
             GiveCoins(1499.0f);
         },
         {true, "", "", true, p1500, false, false}},
        {"priced 1500, 1500 coins",
         U::Cloister_Frame,
         [] {
             SetPrice(U::Cloister_Frame, 1500.0f);
             GiveCoins(1500.0f);
         },
         {true, "", "", true, p1500, true, true}},
        {"the part before it unfinished",
         U::Cloister_Floor,
         [] {},
         {false, "Need to unlock the space station item", "", false, "", false, false}},
        {"its material's machine unbuilt",
         U::RestRoom_1_Frame,
         [] {},
         {false, "Need to unlock the facility item", "", false, "", false, false}},
        {"finished",
         U::Cloister_Frame,
         [] { Part(U::Cloister_Frame).BuildAll(); },
         {false, "locked", "", false, "", false, false}},
        {"started (still new: it can be built, it is only not finished)",
         U::Cloister_Frame,
         [] { ASSERT_TRUE(Part(U::Cloister_Frame).StartBuild()); },
         {true, "", "Under Construction", false, "", false, false}},
        {"seen as new before",
         U::Cloister_Frame,
         [] { Part(U::Cloister_Frame).isNew = false; },
         {false, "", "", true, "Free", true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.setup();
        LoneRow row(Part(c.part));
        EXPECT_EQ(FaceOf(row.view), c.want);
        EXPECT_FALSE(row.view.btnUpgradeView->gameObject->activeSelf());
        if (!c.want.button) continue;
        // One chip per material: the theme's picture and the whole requirement.
        const BuildItemData* unit = Part(c.part).buildItemData();
        ASSERT_EQ(row.view.btnBuildView->matViews.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            MatView* chip = row.view.btnBuildView->matViews[i].Get();
            const bool used = i < unit->BuildCurrencyTypeList.size();
            EXPECT_EQ(chip->gameObject()->activeSelf(), used) << "chip " << i;
            if (!used) continue;
            const EnumCurrencyType mat = unit->BuildCurrencyTypeList[i];
            EXPECT_EQ(chip->imgIcon->sprite(), std::string(EnumName(mat)) + "_w1");
            EXPECT_EQ(chip->txtCount->text(), std::to_string(unit->Find(mat)->GetCost(0)));
        }
        EXPECT_EQ(row.view.imgIcon->sprite(), Part(c.part).GetIconName() + "_w1");
    }
}

TEST_F(SSWindowTest, TenCoinChangesInAFrameGiveOneRedrawTheNextFrame) {
    SSWindow* w = Open();
    ASSERT_NE(w, nullptr);
    BuildingItemView* row = RowOf(w, Part(U::Ring_support_Base));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->btnBuildView->btn->interactable());
    const int64_t binds = w->scrollRect->bindCount();
    const int32_t visible = w->scrollRect->VisibleItemsCount();
    ASSERT_GT(visible, 0);

    for (int32_t i = 0; i < 10; ++i)
        GiveCoins(12.0f);  // 120 in the end: the part becomes affordable
    EXPECT_TRUE(w->needsDataRefresh);
    Frames(1);  // the redraw routine starts and waits
    EXPECT_TRUE(w->dataRefreshWaiting());
    EXPECT_EQ(w->scrollRect->bindCount(), binds);
    EXPECT_FALSE(row->btnBuildView->btn->interactable());
    Frames(1);
    EXPECT_EQ(w->scrollRect->bindCount(), binds + visible) << "every visible row once";
    EXPECT_TRUE(row->btnBuildView->btn->interactable());
    EXPECT_FALSE(w->needsDataRefresh);
    Frames(5);
    EXPECT_EQ(w->scrollRect->bindCount(), binds + visible) << "and no more";
}

TEST_F(SSWindowTest, BuildPressFollowsTheQueueRules) {
    Counter mainNew(SendType::RefreshMainNew);
    Counter sounds(SendType::PlaySound);

    // Nothing runs: the free frame starts at once; the one job fills the queue, so the window closes.
    SSWindow* w = Open();
    BuildingItemView* row = RowOf(w, Part(U::Cloister_Frame));
    ASSERT_NE(row, nullptr);
    row->btnBuildView->btn->Press();
    EXPECT_TRUE(TaskMgr::Instance().HasTask(&Part(U::Cloister_Frame)));
    EXPECT_EQ(sounds.count, 1);
    EXPECT_EQ(mainNew.count, 1);
    EXPECT_FALSE(IsOpen());
    Frames(30);

    // One job runs, no bought place: the press offers the advert; watching it buys a 300 s place and
    // starts the part, and the window stays open.
    GiveCoins(120.0f);
    w = Open();
    row = RowOf(w, Part(U::Ring_support_Base));
    ASSERT_NE(row, nullptr);
    row->btnBuildView->btn->Press();
    EXPECT_TRUE(AdsWindow::IsOpenOn(ADRewardType::Schedule));
    EXPECT_FALSE(TaskMgr::Instance().HasTask(&Part(U::Ring_support_Base)));
    AdsWindow::GrantReward();
    EXPECT_TRUE(TaskMgr::Instance().HasTask(&Part(U::Ring_support_Base)));
    ASSERT_EQ(Buildings().GetQueueInfoNum(), 1);
    EXPECT_FLOAT_EQ(Buildings().ListScheduleQueueInfo[0]->TimeLeft, 300.0f);
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_TRUE(IsOpen());
    Frames(30);

    // A part already scheduled: nothing, not even an advert.
    const int ads = AdsWindow::OpenCount();
    Frames(3);
    row = RowOf(w, Part(U::Ring_support_Base));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtConstruction->text(), "Under Construction");
    row->OnBtnBuildClick();
    EXPECT_EQ(AdsWindow::OpenCount(), ads);
}

TEST_F(SSWindowTest, FourScheduledJobsShowQueueMax) {
    // With the cloister's structure standing, its two furnishings open at once: five parts can start.
    for (U u : {U::Cloister_Frame, U::Cloister_Floor, U::Cloister_Wall, U::Cloister_Door})
        Part(u).BuildAll();
    for (int32_t i = 0; i < 3; ++i)
        Buildings().AddScheduleQueue();
    GiveCoins(120.0f + 130.0f + 290.0f);
    for (U u : {U::Cloister_Locker, U::Cloister_Sofa, U::Ring_support_Base, U::WorkRoom_Frame})
        ASSERT_TRUE(Part(u).StartBuild()) << RefEnumName(u);
    ASSERT_TRUE(Buildings().IsScheduleMax());
    SSWindow* w = Open();
    BuildingItemView* row = RowOf(w, Part(U::MainRoom_SolarPanel));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(FaceOf(*row).pressable);
    const size_t tips = KVMsgTipWindow::Shown().size();
    const int ads = AdsWindow::OpenCount();
    row->btnBuildView->btn->Press();
    ASSERT_EQ(KVMsgTipWindow::Shown().size(), tips + 1);
    EXPECT_EQ(KVMsgTipWindow::Shown().back(), "Queue Max");
    EXPECT_EQ(AdsWindow::OpenCount(), ads);
    EXPECT_FALSE(TaskMgr::Instance().HasTask(&Part(U::MainRoom_SolarPanel)));
    EXPECT_FLOAT_EQ(Coins(), 290.0f);
    EXPECT_TRUE(IsOpen());
}

// The button's look follows the wallet a frame late, and an advert can end long after it was offered: the
// press and the reward both ask the wallet again, so coins never go below zero.
TEST_F(SSWindowTest, PricesAreCheckedAgainWhenPressedAndWhenTheAdvertPays) {
    ASSERT_TRUE(Part(U::Cloister_Frame).StartBuild());  // one job runs, the queue is full
    GiveCoins(130.0f);
    SSWindow* w = Open();
    BuildingItemView* workRoom = RowOf(w, Part(U::WorkRoom_Frame));
    ASSERT_NE(workRoom, nullptr);
    EXPECT_TRUE(workRoom->btnBuildView->btn->interactable());

    // The advert is offered; before it pays, the coins go elsewhere.
    workRoom->btnBuildView->btn->Press();
    ASSERT_TRUE(AdsWindow::IsOpenOn(ADRewardType::Schedule));
    CurrencyMgr::Instance().AddCoin(-100.0f);
    AdsWindow::GrantReward();
    EXPECT_FLOAT_EQ(Coins(), 30.0f);
    EXPECT_FALSE(TaskMgr::Instance().HasTask(&Part(U::WorkRoom_Frame)));
    EXPECT_EQ(Buildings().GetQueueInfoNum(), 1) << "the watched advert still buys its place";
    EXPECT_TRUE(IsOpen());
}

TEST_F(SSWindowTest, ASecondPressInTheSameFrameAsksTheWalletNotTheStaleButton) {
    ASSERT_TRUE(Part(U::Cloister_Frame).StartBuild());
    GiveCoins(240.0f);
    SSWindow* w = Open();
    BuildingItemView* ring = RowOf(w, Part(U::Ring_support_Base));
    BuildingItemView* workRoom = RowOf(w, Part(U::WorkRoom_Frame), false);  // two rows below, in view
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(workRoom, nullptr);
    // The ring takes the advert's place: it starts, the queue is full again and the window stays open.
    ring->btnBuildView->btn->Press();
    AdsWindow::GrantReward();
    ASSERT_TRUE(TaskMgr::Instance().HasTask(&Part(U::Ring_support_Base)));
    EXPECT_FLOAT_EQ(Coins(), 120.0f);
    ASSERT_TRUE(IsOpen());
    ASSERT_TRUE(Buildings().IsQueueMax());
    // Same frame: the work room's button still looks payable (130 of 240), but 120 are left.
    EXPECT_TRUE(workRoom->btnBuildView->btn->interactable()) << "not redrawn yet";
    const int ads = AdsWindow::OpenCount();
    workRoom->btnBuildView->btn->Press();
    EXPECT_EQ(AdsWindow::OpenCount(), ads) << "no advert offered for a part the wallet cannot pay";
    EXPECT_FALSE(TaskMgr::Instance().HasTask(&Part(U::WorkRoom_Frame)));
    EXPECT_FLOAT_EQ(Coins(), 120.0f);
    Frames(3);
    workRoom = RowOf(w, Part(U::WorkRoom_Frame));
    ASSERT_NE(workRoom, nullptr);
    EXPECT_FALSE(workRoom->btnBuildView->btn->interactable());
}

TEST_F(SSWindowTest, AScheduledPartReadsUnderConstructionUntilItLeavesTheList) {
    Buildings().AddScheduleQueue();  // two places: starting one part keeps the window open
    game.workers = std::make_unique<FakeWorkerSet>(10, 10);
    SSWindow* w = Open();
    BuildingItemView* row = RowOf(w, Part(U::Cloister_Frame));
    ASSERT_NE(row, nullptr);
    row->btnBuildView->btn->Press();
    ASSERT_TRUE(IsOpen());
    Frames(3);  // the schedule change rebuilds the list
    row = RowOf(w, Part(U::Cloister_Frame));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(FaceOf(*row).construction, "Under Construction");
    Stock::PutFor(&Part(U::Cloister_Frame));
    ASSERT_TRUE(game.RunUntil(
        [] { return Part(U::Cloister_Frame).buildItemData()->State() == BuildingState::WaitBuildOver; }, 200,
        0.02f));
    Frames(3);
    row = RowOf(w, Part(U::Cloister_Frame));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(FaceOf(*row).construction, "Under Construction") << "also while its build time runs";
    ASSERT_TRUE(game.RunUntil([] { return Part(U::Cloister_Frame).IsMax(); }, 600, 0.02f));
    Frames(3);
    for (const std::string& name : Rows(w))
        EXPECT_NE(name, "Cloister_Frame");
    row = RowOf(w, Part(U::Cloister_Floor));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(FaceOf(*row).button) << "the next part of the chain is open now";
}

TEST_F(SSWindowTest, PartsShownAsNewAreNoLongerNewAfterClosing) {
    SSWindow* w = Open();
    BuildingItemView* row = RowOf(w, Part(U::Cloister_Frame));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->goNew->activeSelf());
    EXPECT_TRUE(w->visibleNewItems.count(&Part(U::Cloister_Frame)));
    EXPECT_FALSE(w->visibleNewItems.count(&Part(U::Cloister_Floor))) << "locked parts show no NEW";
    EXPECT_TRUE(Part(U::Cloister_Frame).isNew) << "still new while the window is open";
    w->CloseWindow();
    EXPECT_FALSE(Part(U::Cloister_Frame).isNew);
    EXPECT_TRUE(Part(U::Cloister_Floor).isNew);
    EXPECT_TRUE(w->visibleNewItems.empty());
    Frames(30);
    w = Open();
    row = RowOf(w, Part(U::Cloister_Frame));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->goNew->activeSelf());
}

TEST_F(SSWindowTest, ScrollHintsFollowThePosition) {
    SSWindow* w = Open();
    ASSERT_GT(w->scrollRect->ContentSize(), w->scrollRect->ViewportSize());
    struct Case {
        double p;
        bool up, down;
    };
    for (Case c : {Case{1.0, false, true}, Case{0.99, false, true}, Case{0.5, true, true},
                   Case{0.01, true, false}, Case{0.0, true, false}}) {
        w->OnScrollPositionChanged(c.p);
        EXPECT_EQ(w->transMoreUp->activeSelf(), c.up) << c.p;
        EXPECT_EQ(w->transMoreDown->activeSelf(), c.down) << c.p;
    }
    // Scrolling the list itself moves them.
    w->scrollRect->SetNormalizedPosition(0.0);
    EXPECT_TRUE(w->transMoreUp->activeSelf());
    EXPECT_FALSE(w->transMoreDown->activeSelf());
}

TEST_F(SSWindowTest, CloseButtonsCloseAndAClosedWindowIgnoresMessages) {
    SSWindow* w = Open();
    w->btnClose->Press();
    EXPECT_FALSE(IsOpen());
    Frames(30);
    w = Open();
    w->btnBackClose->Press();
    EXPECT_FALSE(IsOpen());
    GiveCoins(10.0f);
    Send::SendMsg(SendType::ScheduleChange);
    EXPECT_FALSE(w->needsDataRefresh);
    EXPECT_FALSE(w->needsLayoutRefresh);
}

// The player's road on the desktop: a drag scrolls the list, a tap on a build button starts the part.
TEST_F(SSWindowTest, TheListScrollsUnderAFingerAndATapOnBuildStartsThePart) {
    SSWindow* w = Open();
    Frames(30);  // the opening animation is over
    ASSERT_NEAR(w->scrollRect->ScrollOffset(), 0.0, 0.5);
    // Screen points from the lower left; the list lies between y 93 and 891, the first part row's build
    // button around (564, 693).
    engine::Input::FeedTouchDown(0, {375.0f, 300.0f});
    Frames(1);
    for (float y = 340.0f; y <= 700.0f; y += 40.0f) {
        engine::Input::FeedTouchMove(0, {375.0f, y});
        Frames(1);
    }
    engine::Input::FeedTouchUp(0);
    Frames(1);
    EXPECT_GT(w->scrollRect->ScrollOffset(), 300.0) << "the rows followed the finger up";
    Frames(120);  // the list settles

    w->scrollRect->SetNormalizedPosition(1.0);
    Frames(2);
    engine::Input::FeedTouchDown(0, {564.0f, 693.0f});
    Frames(1);
    engine::Input::FeedTouchUp(0);
    Frames(1);
    EXPECT_TRUE(TaskMgr::Instance().HasTask(&Part(U::Cloister_Frame)));
    EXPECT_FALSE(IsOpen()) << "the one job fills the queue";
}

}  // namespace
