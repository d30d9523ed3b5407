/*
 * Covers the limit on parallel build jobs and the order in which workers are sent to them. One job
 * is free, each timed slot in ListScheduleQueueInfo allows one more, and four jobs are the
 * ceiling. Slots run down in the Update of the info object that holds them and are saved, so they
 * survive a restart. TaskMgr keeps the running jobs oldest first and hands out workers by what is
 * still missing after the errands of other workers.
 */
#include <gtest/gtest.h>

#include "framework/LocalSave.h"
#include "screens/AdsWindow.h"
#include "screens/KVMsgTipWindow.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

// Workers are removed after booting, so nothing is delivered and each started job keeps its place
// in the queue while the test counts them.
class BuildQueueTest : public ConstructionFixture {
protected:
    void SetUp() override {
        Boot();
        game.workers.reset();
        GiveCoins(100000);
        for (auto item : {BuildingUnlockedItem::Cloister_Frame, BuildingUnlockedItem::WorkRoom_Frame})
            Part(item).BuildAll();
    }
};

TEST_F(BuildQueueTest, OneJobIsFreeFurtherJobsNeedAnAdvertSlotAndFourIsTheMost) {
    BuildingInfo& b = Buildings();
    using I = BuildingUnlockedItem;
    EXPECT_TRUE(b.StartFromBuildList(&Part(I::Cloister_Floor)));
    EXPECT_FALSE(b.StartFromBuildList(&Part(I::Ring_support_Base)));
    EXPECT_EQ(AdsWindow::OpenKind(), ADRewardType::Schedule);
    AdsWindow::Close();  // refused: nothing changes
    EXPECT_EQ(b.GetQueueInfoNum(), 0);
    EXPECT_EQ(b.GetScheduleNum(), 1);
    // Asking again after the closed advert opens a second one; the refusal left no trace. The
    // reward then adds the slot and starts the part that was asked for, which makes two jobs.
    EXPECT_FALSE(b.StartFromBuildList(&Part(I::Ring_support_Base)));
    AdsWindow::GrantReward();
    ASSERT_EQ(b.GetQueueInfoNum(), 1);
    EXPECT_FLOAT_EQ(b.ListScheduleQueueInfo[0]->TimeLeft, 300.0f);
    EXPECT_EQ(b.GetScheduleNum(), 2);
    EXPECT_FALSE(b.StartFromBuildList(&Part(I::Cloister_Floor)));  // already queued: no advert
    EXPECT_EQ(AdsWindow::OpenCount(), 2);
    // Each start is held back by the full queue until its reward arrives, so the jobs go from two
    // to three to four and the adverts opened from two to four.
    for (I item : {I::WorkRoom_Floor, I::MainRoom_SolarPanel}) {
        b.StartFromBuildList(&Part(item));
        AdsWindow::GrantReward();
    }
    EXPECT_EQ(b.GetScheduleNum(), 4);
    EXPECT_TRUE(b.IsScheduleMax());
    EXPECT_FALSE(b.StartFromBuildList(&Part(I::Cloister_Wall)));
    EXPECT_EQ(KVMsgTipWindow::Shown(), std::vector<std::string>{"Queue Max"});
    EXPECT_EQ(AdsWindow::OpenCount(), 4);  // no advert offered at four jobs
    // The newest slot is first.
    b.ListScheduleQueueInfo[0]->TimeLeft = 10;
    // A new slot goes in at the front, so the one set to 10 s moves from index 0 to index 1.
    b.AddScheduleQueue();
    EXPECT_FLOAT_EQ(b.ListScheduleQueueInfo[1]->TimeLeft, 10.0f);
}

TEST_F(BuildQueueTest, SlotsRunDownWholeSecondsAndExpireSavedInTheirFrame) {
    FacilityInfo& f = Facilities();
    struct Case {
        float saved;
        int framesToExpire;  // frames of 1 s
    };
    // A frame takes one second and then drops a slot with nothing left. So 12 needs 12 frames,
    // while 1, 0.5, 0 and -3 are all gone after the first.
    for (Case c : {Case{12, 12}, Case{1, 1}, Case{0, 1}, Case{0.5f, 1}, Case{-3, 1}}) {
        f.ListScheduleQueueInfo.clear();
        f.ListScheduleQueueInfo.push_back(std::make_unique<ScheduleQueueInfo>(c.saved));
        // The slot is written to the save first, so an empty saved list afterwards proves that the
        // expiring frame saved its removal.
        f.SaveData();
        int frames = 0;
        while (!f.ListScheduleQueueInfo.empty() && frames < 100) {
            f.Update(1.0f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToExpire) << c.saved;
        EXPECT_TRUE(LocalSave::GetList<float>("FACILITY_LEFTTIME_1").empty()) << c.saved;
    }
    // The first frame of a slot takes its first second however short the frame.
    f.AddScheduleQueue();
    f.Update(0.016f);
    EXPECT_FLOAT_EQ(f.ListScheduleQueueInfo[0]->TimeLeft, 299.0f);
    // Half a second more does not fill the next whole second, so the time stays at 299.
    f.Update(0.5f);
    EXPECT_FLOAT_EQ(f.ListScheduleQueueInfo[0]->TimeLeft, 299.0f);
}

// A restored slot behaves like a new one: its first frame takes a full second however short it is,
// here 120 to 119.
TEST_F(BuildQueueTest, SlotIsRestoredWithItsTimeAndLosesItsFirstSecond) {
    Facilities().AddScheduleQueue();
    Facilities().ListScheduleQueueInfo[0]->TimeLeft = 120;
    Restart();
    ASSERT_EQ(Facilities().GetQueueInfoNum(), 1);
    EXPECT_FLOAT_EQ(Facilities().ListScheduleQueueInfo[0]->TimeLeft, 120.0f);
    game.Frame(0.016f);
    EXPECT_FLOAT_EQ(Facilities().ListScheduleQueueInfo[0]->TimeLeft, 119.0f);
}

class TaskMgrTest : public ConstructionFixture {
protected:
    void SetUp() override {
        Boot();
        game.workers.reset();
        GiveCoins(100000);
        // Makes room for a second job beside the free one, as the ordering test runs two at once.
        Buildings().AddScheduleQueue();
        Part(BuildingUnlockedItem::Cloister_Frame).BuildAll();
    }
};

TEST_F(TaskMgrTest, OldestJobFirstAndReservationsSpreadWorkers) {
    BuildingItemData& a = Part(BuildingUnlockedItem::Cloister_Floor);     // 6 alloy
    BuildingItemData& b = Part(BuildingUnlockedItem::Ring_support_Base);  // 6 alloy, 10 chips
    ASSERT_TRUE(a.StartBuild());
    ASSERT_TRUE(b.StartBuild());
    Stock::Put(EnumCurrencyType::Alloy, 100);
    FakeWorker w1(1, 4), w2(2, 4), w3(3, 4);
    TaskMgr& tasks = TaskMgr::Instance();
    struct Step {
        FakeWorker* worker;
        IBuildData* job;
        int32_t amount;
    };
    // The errand must be recorded before the next worker asks, because it is what reserves
    // material. The first worker takes 4 of A's 6 alloy and the second the remaining 2; A is then
    // fully covered, so the third goes to B with a full load of 4.
    for (Step s : {Step{&w1, &a, 4}, Step{&w2, &a, 2}, Step{&w3, &b, 4}}) {
        EXPECT_EQ(tasks.WorkerGetTask(s.worker), s.job) << s.worker->ID();
        s.worker->SetBuildData(s.job);
        s.worker->SetTaskDetails(tasks.WorkerGetTaskMat(s.worker));
        EXPECT_EQ(s.worker->GetPreHandCount(), s.amount) << s.worker->ID();
    }
    // Asking again, a worker's own errand does not count against it: it stays on A.
    EXPECT_EQ(tasks.WorkerGetTask(&w1), &a);
    // The sum of the errands bound for A is 4 + 2 = 6; leaving out the asking worker gives 2.
    // Without that exclusion A would look fully covered and the first worker would be sent to B.
    EXPECT_EQ(tasks.GetTaskWorkerCapacityFromIBuildData(&a, &w1), 2);
    EXPECT_EQ(tasks.GetTaskWorkerCapacityFromIBuildData(&a, nullptr), 6);

    Restart();
    IBuildData* first = TaskMgr::Instance().buildDatas.front();
    EXPECT_EQ(first, &Part(BuildingUnlockedItem::Cloister_Floor));
    FakeWorker again(1, 4);
    EXPECT_EQ(TaskMgr::Instance().WorkerGetTask(&again), first);
}

// The flag passed to AddTask marks a job restored from the save. Such a job keeps its own number,
// 41, and only enters Building; new numbering, messages and the saved record belong to a real
// start.
TEST_F(TaskMgrTest, RestoredJobWritesNothingSendsNothingAndKeepsTheCounter) {
    BuildingItemData& floor = Part(BuildingUnlockedItem::Cloister_Floor);
    floor.SetBuildID(41);
    Counter changes(SendType::ScheduleChange);
    Counter views(SendType::RefreshBuildStateView);
    TaskMgr::Instance().AddTask(&floor, true);
    EXPECT_EQ(TaskMgr::Instance().BuildID, 0);
    EXPECT_EQ(floor.BuildID(), 41);
    EXPECT_EQ(floor.buildItemData()->State(), BuildingState::Building);
    EXPECT_EQ(changes.count + views.count, 0);
    EXPECT_TRUE(LocalSave::GetList<int32_t>("BUILDING_RECORD_LIST_1").empty());
    TaskMgr::Instance().AddTask(&floor, false);  // already listed: nothing
    EXPECT_EQ(TaskMgr::Instance().BuildID, 0);

    TaskMgr::Instance().ClearData();
    // A job that is really started takes the next number and sends one message of each kind.
    ASSERT_TRUE(Part(BuildingUnlockedItem::Ring_support_Base).StartBuild());
    EXPECT_EQ(Part(BuildingUnlockedItem::Ring_support_Base).BuildID(), 1);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(views.count, 1);
}

}  // namespace
