/*
 * Checks the two schedule panels, one for building parts and one for facilities, each a row of
 * four places: a permanent one and three that open when a slot is bought. The fixture builds both
 * panels from the same prefab and connects them to messages. The tests then change the queues
 * through the managers or press a place's button, let frames pass and compare what each place
 * shows. Both panels stay alive side by side, so a change to one queue can be checked against the
 * other panel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "construction/BuildingSchedule.h"
#include "construction/FacilitySchedule.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "framework/FrameworkUiRegistration.h"
#include "screens/AdsWindow.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

using engine::GameObject;

class SchedulePanelTest : public ConstructionFixture {
protected:
    void SetUp() override {
        Boot();
        game.workers.reset();  // the queue is under test, not the deliveries
        RegisterFrameworkUiComponents();
        // A missing prefab fails here as a fatal failure, so gtest skips the test body but still
        // runs TearDown, which copes with panels that were never made.
        auto* tpl = engine::Resources::Load<engine::GameObjectTemplate>("ui/Prefab/SchedulePanel");
        ASSERT_NE(tpl, nullptr);
        buildingGO = engine::Instantiate(tpl);
        facilityGO = engine::Instantiate(tpl);
        buildings = std::make_unique<BuildingSchedule>(buildingGO);
        facilities = std::make_unique<FacilitySchedule>(facilityGO);
        // Messages are connected before the first draw; a panel without them does not redraw when
        // its queue changes, as AClearedPanelNeitherRedrawsNorBuys shows.
        buildings->InitMsg();
        facilities->InitMsg();
        buildings->RefreshView();
        facilities->RefreshView();
    }
    void TearDown() override {
        // Resetting an empty pointer does nothing, so a test may destroy a panel itself
        // beforehand.
        buildings.reset();
        facilities.reset();
    }

    struct Look {
        bool lock, add, button, time;
        std::string text;
    };
    // The text is read only while the label is visible; a hidden label gives an empty string, so
    // leftover text in a locked place cannot fail a comparison.
    static Look LookOf(const ScheduleView& view) {
        return {view.transLock->activeSelf(), view.transAdd->activeSelf(),
                view.btnAdd->gameObject()->activeSelf(), view.txtContinued->gameObject()->activeSelf(),
                view.txtContinued->gameObject()->activeSelf() ? view.txtContinued->text() : std::string()};
    }
    // Fields are compared one by one with non-fatal checks, so a failure names the position and
    // every field that differs.
    static void ExpectLook(const ScheduleView& view, Look want) {
        const Look got = LookOf(view);
        EXPECT_EQ(got.lock, want.lock) << "position " << view.ID;
        EXPECT_EQ(got.add, want.add) << "position " << view.ID;
        EXPECT_EQ(got.button, want.button) << "position " << view.ID;
        EXPECT_EQ(got.time, want.time) << "position " << view.ID;
        EXPECT_EQ(got.text, want.text) << "position " << view.ID;
    }
    static Look Permanent() { return {false, true, false, true, "Permanent"}; }
    static Look Locked() { return {true, false, true, false, ""}; }
    static Look Running(const std::string& time) { return {false, true, false, true, time}; }

    GameObject* buildingGO = nullptr;
    GameObject* facilityGO = nullptr;
    std::unique_ptr<BuildingSchedule> buildings;
    std::unique_ptr<FacilitySchedule> facilities;
};

TEST(ScheduleViewTime, WholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded (59.9 gives 00:59), negative time stops at 00:00, and minutes
    // run past 59 without an hour field: 6000 / 60 = 100.
    for (Case c : {Case{61, "01:01"}, Case{300, "05:00"}, Case{59.9f, "00:59"}, Case{0.5f, "00:00"},
                   Case{-3, "00:00"}, Case{6000, "100:00"}})
        EXPECT_EQ(ScheduleView::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(SchedulePanelTest, WithoutSlotsOnlyThePermanentPlaceIsOpen) {
    for (SchedulePanel* panel :
         {static_cast<SchedulePanel*>(buildings.get()), static_cast<SchedulePanel*>(facilities.get())}) {
        // Fatal on purpose: the indexing below needs all four views.
        ASSERT_EQ(panel->viewList.size(), 4u);
        ExpectLook(*panel->viewList[0], Permanent());
        for (size_t i = 1; i < 4; ++i)
            ExpectLook(*panel->viewList[i], Locked());
    }
}

TEST_F(SchedulePanelTest, NewestSlotSitsAtTheFirstBoughtPositionAndCountsDown) {
    Buildings().AddScheduleQueue();  // the oldest
    game.Frame(1.0f);                // its first second goes at once
    Buildings().AddScheduleQueue();
    game.Frame(1.0f);
    Buildings().AddScheduleQueue();  // the newest, refreshes the panel through RefreshScheduleUIView
    // Bought places run from newest to oldest. The newest has seen no frame (300 s), the middle
    // one has seen one (299 s) and the oldest two (298 s).
    ExpectLook(*buildings->viewList[0], Permanent());
    ExpectLook(*buildings->viewList[1], Running("05:00"));
    ExpectLook(*buildings->viewList[2], Running("04:59"));
    ExpectLook(*buildings->viewList[3], Running("04:58"));
    // Each slot drives its own view every frame, without a panel refresh.
    game.Frame(1.0f);
    ExpectLook(*buildings->viewList[1], Running("04:59"));
    ExpectLook(*buildings->viewList[3], Running("04:57"));
    // The facility panel shows its own queue only.
    for (size_t i = 1; i < 4; ++i)
        ExpectLook(*facilities->viewList[i], Locked());
}

TEST_F(SchedulePanelTest, ASlotOf61SecondsShows0101AndLocksItsPlaceWhenRemoved) {
    Facilities().AddScheduleQueue();
    // The time is overwritten after the slot was added, so the panel is refreshed by hand before
    // its text is checked.
    Facilities().ListScheduleQueueInfo[0]->TimeLeft = 61.0f;
    Facilities().ListScheduleQueueInfo[0]->secondTime = 0.0f;
    facilities->RefreshView();
    ExpectLook(*facilities->viewList[1], Running("01:01"));
    game.Frame(1.0f);
    ExpectLook(*facilities->viewList[1], Running("01:00"));
    // One frame has already taken 61 to 60; these 59 leave 1, and the next frame removes the slot.
    for (int i = 0; i < 59; ++i)
        game.Frame(1.0f);
    ExpectLook(*facilities->viewList[1], Running("00:01"));
    game.Frame(1.0f);
    EXPECT_TRUE(Facilities().ListScheduleQueueInfo.empty());
    ExpectLook(*facilities->viewList[1], Locked());
    // The view no longer holds on to the removed slot: a later redraw of it alone is still the lock.
    facilities->viewList[1]->Refresh();
    ExpectLook(*facilities->viewList[1], Locked());
}

TEST_F(SchedulePanelTest, ScheduledJobsShowTheirIconsInStartOrder) {
    GiveCoins(100000);
    // Opens a second place that stays without a job, to show below that an open but idle place has
    // neither icon nor background.
    Buildings().AddScheduleQueue();
    BuildingItemData& first = Part(BuildingUnlockedItem::Cloister_Frame);
    ASSERT_TRUE(first.StartBuild());
    FacilityData* facility = Facilities().GetFirstFacilityData();
    ASSERT_NE(facility, nullptr);
    ASSERT_TRUE(facility->StartBuild());

    const ScheduleView& place = *buildings->viewList[0];
    EXPECT_TRUE(place.imgBG->gameObject()->activeSelf());
    EXPECT_TRUE(place.imgIcon->gameObject()->activeSelf());
    // A building part's sprite is its icon name plus "_w1"; the facility's further down is the
    // bare icon name.
    EXPECT_EQ(place.imgIcon->sprite(), first.GetIconName() + "_w1");
    EXPECT_EQ(static_cast<const BuildingScheduleView&>(place).curData, &first);
    EXPECT_FALSE(buildings->viewList[1]->imgIcon->gameObject()->activeSelf());
    EXPECT_FALSE(buildings->viewList[1]->imgBG->gameObject()->activeSelf());
    EXPECT_EQ(facilities->viewList[0]->imgIcon->sprite(), facility->GetIconName());

    // A job that completes leaves the panel with its schedule.
    Buildings().RemoveSchedule(&first);
    // No refresh is called here: removing the schedule has to redraw the panel by itself.
    EXPECT_FALSE(buildings->viewList[0]->imgIcon->gameObject()->activeSelf());
}

TEST_F(SchedulePanelTest, BuyButtonAsksForAnAdvertAndAddsASlotOnlyWhenPaid) {
    Counter sounds(SendType::PlaySound);
    // The third place is pressed while the second is locked too; the slot bought still appears at
    // index 1, because places fill from the front whichever button was used.
    ScheduleView& view = *buildings->viewList[2];
    view.btnAdd->Press();
    EXPECT_EQ(sounds.count, 1);
    EXPECT_EQ(AdsWindow::OpenKind(), ADRewardType::Schedule);
    // Closing the advert without a reward must leave the queue empty.
    AdsWindow::Close();
    EXPECT_EQ(Buildings().GetQueueInfoNum(), 0);

    view.btnAdd->Press();
    AdsWindow::GrantReward();
    EXPECT_EQ(Buildings().GetQueueInfoNum(), 1);
    EXPECT_EQ(Facilities().GetQueueInfoNum(), 0);
    ExpectLook(*buildings->viewList[1], Running("05:00"));

    facilities->viewList[1]->btnAdd->Press();
    AdsWindow::GrantReward();
    EXPECT_EQ(Facilities().GetQueueInfoNum(), 1);
}

TEST_F(SchedulePanelTest, AClearedPanelNeitherRedrawsNorBuys) {
    buildings->ClearMsg();
    Buildings().AddScheduleQueue();
    // The slot exists in the queue by now, but the view keeps its old look.
    ExpectLook(*buildings->viewList[1], Locked());  // not redrawn while the window is closed
    const int opened = AdsWindow::OpenCount();
    buildings->viewList[1]->btnAdd->Press();
    EXPECT_EQ(AdsWindow::OpenCount(), opened);
    buildings->InitMsg();
    buildings->RefreshList();  // what the window does when it opens again
    buildings->RefreshView();
    // Still the full 300 s, since no frame has run since the slot was added.
    ExpectLook(*buildings->viewList[1], Running("05:00"));
}

TEST_F(SchedulePanelTest, ASlotOutlivingItsPanelKeepsRunning) {
    Buildings().AddScheduleQueue();
    // Makes sure the slot really holds a callback from the panel; without one, the frames below
    // would prove nothing.
    ASSERT_TRUE(Buildings().ListScheduleQueueInfo[0]->TimeCallBack);
    buildings.reset();  // the window and its panel are gone; the slot still holds the old callback
    for (int i = 0; i < 3; ++i)
        game.Frame(1.0f);
    // Three one-second frames from 300 leave 297, so the countdown does not depend on a living
    // panel.
    EXPECT_FLOAT_EQ(Buildings().ListScheduleQueueInfo[0]->TimeLeft, 297.0f);
}

}  // namespace
