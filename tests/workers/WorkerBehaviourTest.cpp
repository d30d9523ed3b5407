// One worker's rules on the real world view: when it may leave home, what it fetches, how it comes in
// through the portal, when it asks for a job, where raw input goes; and the manager's counts and ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/CurrencyMgr.h"
#include "construction/FacilityData.h"
#include "construction/FacilityStorageData.h"
#include "construction/FacilityType.h"
#include "construction/FactoryViewMgr.h"
#include "construction/LiftPlatformView.h"
#include "construction/MachineStorageData.h"
#include "construction/MachineView.h"
#include "construction/PortalView.h"
#include "construction/RefBuildingItemData.h"
#include "construction/TaskMgr.h"
#include "engine/core/Transform.h"
#include "framework/Send.h"
#include "screens/NewWorkerWindow.h"
#include "tests/workers/WorkerGameFixture.h"

namespace {

using engine::Vector3;

// Every test starts from a booted game with at least one worker. A fatal failure in SetUp keeps
// the test body from running, so the bodies may call Worker(0) without checking the list again.
class WorkerBehaviourTest : public WorkerGameFixture {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(launch->isAllInit);
        ASSERT_FALSE(Workers().itemViewList.empty());
    }
    static FacilityStorageData* StockOf(EnumCurrencyType m) { return Facilities().GetStorageData(m); }
    // Sets only the counted stock. The tests call RefreshView on the matching view afterwards
    // wherever the shown pile has to agree with the number. A material without storage data is
    // passed over silently.
    static void SetStock(EnumCurrencyType m, int32_t n) {
        if (FacilityStorageData* s = StockOf(m)) s->SetStorage(n);
    }
    // Gives null when the material's view is not a machine, so a test that keeps the pointer
    // asserts on it first.
    static MachineView* MachineOf(EnumCurrencyType m) {
        return dynamic_cast<MachineView*>(FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(m));
    }
    // Builds from level 0 only, so a facility that already stands keeps its level. The tests step
    // one frame afterwards before they use the machine's view.
    static void BuildFacility(FacilityType type) {
        FacilityData* f = Facilities().GetFacilityDataByFacilityType(type);
        if (f != nullptr && f->Level() == 0) f->BuildAll();
    }
    // A job for the worker without asking the task list: the first part of world 1, with a made-up errand.
    static void GiveErrand(WorkerView& w, EnumCurrencyType m, int32_t amount) {
        // The worker gets the address of the world's own part, so anything delivered would count
        // on the real part. The errand itself never enters the task list.
        w.SetBuildData(&Part(BuildingUnlockedItem::Cloister_Frame));
        w.SetTaskDetails({m, amount});
    }
};

TEST_F(WorkerBehaviourTest, TheTaskTestAsksForTheMaterialOrTheRawInputOfARefinedOne) {
    BuildFacility(FacilityType::PressingMachine);
    runtime->Step(0.02f);
    struct Row {
        const char* what;
        EnumCurrencyType job;
        int32_t product;  // stock of the job's material
        int32_t raw;      // stock of its raw input (alloy)
        bool expected;
    };
    // Alloy is the raw input of AlloyPlate, so a plate job passes on either stock: 0 plates with 4
    // alloy is still true, and only 0 and 0 fails.
    const Row rows[] = {
        {"level 1 in stock", EnumCurrencyType::Alloy, 0, 4, true},
        {"level 1 without stock", EnumCurrencyType::Alloy, 0, 0, false},
        {"level 2 with product", EnumCurrencyType::AlloyPlate, 3, 0, true},
        {"level 2 with raw input only", EnumCurrencyType::AlloyPlate, 0, 4, true},
        {"level 2 with neither", EnumCurrencyType::AlloyPlate, 0, 0, false},
    };
    WorkerView& w = Worker(0);
    for (const Row& r : rows) {
        SetStock(EnumCurrencyType::Alloy, r.job == EnumCurrencyType::Alloy ? r.raw : r.raw);
        // The product column matters only for the refined job. In the Alloy rows the job's own
        // stock is the raw column.
        if (r.job != EnumCurrencyType::Alloy) {
            SetStock(r.job, r.product);
            MachineOf(r.job)->RefreshView();
        }
        // The alloy view is refreshed in every row, because the plate rows depend on the alloy
        // pile as well.
        FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(EnumCurrencyType::Alloy)->RefreshView();
        GiveErrand(w, r.job, 5);
        EXPECT_EQ(w.TaskTest(), r.expected) << r.what;
    }
    w.SetBuildData(nullptr);
    EXPECT_FALSE(w.TaskTest()) << "no job";
}

TEST_F(WorkerBehaviourTest, TheMaterialChoiceFallsBackToRawInputWhenTheMachineCannotGive) {
    BuildFacility(FacilityType::PressingMachine);
    runtime->Step(0.02f);
    WorkerView& w = Worker(0);
    MachineView* press = MachineOf(EnumCurrencyType::AlloyPlate);
    ASSERT_NE(press, nullptr);
    // Only its address is used, as a holder that is not the worker under test.
    WorkerView other;  // some other worker holding the press's waiting place

    struct Row {
        const char* what;
        EnumCurrencyType job;
        int32_t products;
        bool heldByOther;
        EnumCurrencyType expected;
    };
    // The last two rows differ from the second in one condition each. With 2 plates and a free
    // place the answer is AlloyPlate; take away the plates or the place and it becomes Alloy.
    const Row rows[] = {
        {"a raw material is fetched as it is", EnumCurrencyType::Alloy, 0, false, EnumCurrencyType::Alloy},
        {"products on the pile", EnumCurrencyType::AlloyPlate, 2, false, EnumCurrencyType::AlloyPlate},
        {"no products", EnumCurrencyType::AlloyPlate, 0, false, EnumCurrencyType::Alloy},
        {"the waiting place is taken", EnumCurrencyType::AlloyPlate, 2, true, EnumCurrencyType::Alloy},
    };
    for (const Row& r : rows) {
        SetStock(EnumCurrencyType::AlloyPlate, r.products);
        press->RefreshView();
        // Set anew in each row, so a place held in one row does not carry over to the next.
        press->taskWorker = r.heldByOther ? &other : nullptr;
        GiveErrand(w, r.job, 5);
        EXPECT_EQ(w.ChooseGetMaterial(), r.expected) << r.what;
    }
    // Must be cleared before the test ends, since the press would otherwise keep the address of a
    // local worker. It also frees the place, so the next part tests the missing items alone.
    press->taskWorker = nullptr;

    // A pile that counts products but shows none is left out, with one line however often it is asked.
    SetStock(EnumCurrencyType::AlloyPlate, 2);
    // Empties the shown pile while the stock still counts 2. Calling RefreshView after this could
    // bring the two back into step and remove the case.
    press->machineBagProxy->ClearBag();
    ASSERT_EQ(press->GetLastStorageTrans(-1), nullptr);
    // Drops earlier lines so that the count below covers just these five asks.
    log.Clear();
    GiveErrand(w, EnumCurrencyType::AlloyPlate, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.ChooseGetMaterial(), EnumCurrencyType::Alloy);
    EXPECT_EQ(log.Count("shows no item"), 1u);
    w.SetBuildData(nullptr);
}

TEST_F(WorkerBehaviourTest, ANewWorkerComesInThroughThePortalInThreeTimedSteps) {
    // The portal view supplies the two ends of the flight, so the expected positions follow the
    // scene and are not fixed numbers.
    PortalView* portal =
        dynamic_cast<PortalView*>(FactoryViewMgr::Instance().GetViewFromFacilityType(FacilityType::Portal));
    ASSERT_NE(portal, nullptr);
    const Vector3 start = portal->transPortalStart->position();
    const Vector3 end = portal->transPortalEnd->position();
    int32_t cameraMoves = 0;
    struct Listener {
        int32_t* n;
        void On() { *n += 1; }
    } listener{&cameraMoves};
    // The listener is a local object, so it has to be unregistered before the test returns.
    Send::RegisterMsg(SendType::MoveCameraLook, {&listener, &Listener::On});

    // The last argument sends the worker through the portal. The position passed here is not where
    // it shows up: the first check below finds it at the portal's start.
    WorkerView* w = Workers().CreateWorker("Astronaut_1", Vector3(0, 0, -2.4f), true);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(NewWorkerWindow::Instance() != nullptr && NewWorkerWindow::Instance()->hasOpen);
    EXPECT_EQ(w->ActiveTopState(), WorkerState::Portal);
    EXPECT_EQ(cameraMoves, 1);
    // Both lambdas read the transform at each call, so every check sees the current frame.
    auto scale = [&] { return w->transform()->localScale().x; };
    auto pos = [&] { return w->transform()->position(); };

    const float dt = 0.05f;
    // Steps on by a duration, not to an absolute time: the calls with 0.9, 0.6 and 0.6 stop at 0.9
    // s, 1.5 s and 2.1 s. Adding 0.5 rounds to the nearest frame, so 0.9 / 0.05 gives 18 frames
    // even if the float quotient falls just below 18.
    auto stepTo = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i)
            runtime->Step(dt);
    };
    stepTo(0.9f);  // waiting, small, at the portal's start
    EXPECT_NEAR(scale(), 0.1f, 1e-4f);
    EXPECT_NEAR((pos() - start).magnitude(), 0.0f, 1e-3f);
    stepTo(0.6f);  // growing
    EXPECT_GT(scale(), 0.1f);
    EXPECT_LT(scale(), 1.0f);
    stepTo(0.6f);  // grown, flying the arc
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    const Vector3 mid = pos();
    // Height halfway between the two ends, the reference for the lower bound. The upper bound
    // starts from the higher end instead, so it holds whichever end lies higher.
    const float lineY = start.y + (end.y - start.y) * 0.5f;
    EXPECT_GT(mid.y, lineY + 0.2f) << "the flight arcs above the straight line";
    EXPECT_LE(mid.y, std::max(start.y, end.y) + 0.5f + 1e-3f) << "the arc is 0.5 high";
    EXPECT_EQ(w->ActiveTopState(), WorkerState::Portal);
    // The flight ends 3 s after the start, exactly at the portal's end, and only then the walk home begins.
    int32_t frames = 0;
    // The cap of 40 frames is 2 s, so a worker stuck in the portal fails the checks below and does
    // not hang the test.
    while (w->ActiveTopState() == WorkerState::Portal && frames < 40) {
        runtime->Step(dt);
        ++frames;
    }
    EXPECT_EQ(w->ActiveTopState(), WorkerState::Idle) << w->StatePath();
    // Counting starts at 2.1 s, so 20 frames of 0.05 s allow the flight to last until 3.1 s at the
    // latest.
    EXPECT_LE(frames, 20) << "the arc takes 1 s";
    // The state is seen only after a whole frame, in which the walk may have begun: 1.8 * 0.05 =
    // 0.09 units of slack, plus rounding.
    EXPECT_NEAR((pos() - end).magnitude(), 0.0f, 1.8f * dt + 1e-3f)
        << "at most one frame's walk from the end";
    Send::UnregisterAll(&listener);
}

TEST_F(WorkerBehaviourTest, AnIdleWorkerAsksAtOnceAfterADeliveryAndThenEveryHalfSecond) {
    WorkerView& w = Worker(0);
    TaskMgr& tasks = TaskMgr::Instance();
    ASSERT_TRUE(tasks.buildDatas.empty());
    // No job: the asks change nothing, but each one resets the clock by 0.5 s.
    w.curIdleTime = w.idlecheckTime;
    runtime->Step(0.1f);
    // The ask subtracts the interval and keeps the rest: 0.5 + 0.1 - 0.5 = 0.1. A clock set back
    // to zero would read 0 here.
    EXPECT_NEAR(w.curIdleTime, 0.1f, 1e-4f) << "the first step at home asked";
    for (int i = 0; i < 3; ++i)
        runtime->Step(0.1f);
    EXPECT_NEAR(w.curIdleTime, 0.4f, 1e-4f);
    runtime->Step(0.1f);
    EXPECT_NEAR(w.curIdleTime, 0.0f, 1e-4f) << "asked again 0.5 s later";

    // A job appears: it is taken at the next ask, not before.
    ASSERT_TRUE(Buildings().StartFromBuildList(&Part(BuildingUnlockedItem::Cloister_Frame)));
    for (int i = 0; i < 4; ++i) {
        runtime->Step(0.1f);
        EXPECT_EQ(w.buildData(), nullptr) << "step " << i;
    }
    runtime->Step(0.1f);
    EXPECT_EQ(w.buildData(), &Part(BuildingUnlockedItem::Cloister_Frame));
}

TEST_F(WorkerBehaviourTest, RawAlloyForAPlateJobGoesIntoThePress) {
    BuildFacility(FacilityType::PressingMachine);
    runtime->Step(0.02f);
    MachineView* press = MachineOf(EnumCurrencyType::AlloyPlate);
    ASSERT_NE(press, nullptr);
    // No plates but plenty of alloy: the worker has to fall back to the raw input.
    SetStock(EnumCurrencyType::AlloyPlate, 0);
    SetStock(EnumCurrencyType::Alloy, 20);
    FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(EnumCurrencyType::Alloy)->RefreshView();
    WorkerView& w = Worker(0);
    BuildingItemData& job = Part(BuildingUnlockedItem::Cloister_Frame);
    // Both counts of the press are added up before the errand, as the baseline for the check at
    // the end.
    const int32_t input =
        press->machineStorageData->TempStorage + press->machineStorageData->GetAssumeStorageNum();
    GiveErrand(w, EnumCurrencyType::AlloyPlate, 4);
    ASSERT_TRUE(RunUntil([&] { return w.ActiveTopState() == WorkerState::PutMat; }, 60.0f)) << w.StatePath();
    EXPECT_EQ(w.workerBagProxy->enumCurrencyTypeNow, EnumCurrencyType::Alloy);
    // The errand asks for 4 plates, yet the bag is filled to capacity: the errand's amount does
    // not limit a load of raw input.
    EXPECT_EQ(w.workerBagProxy->BagNum, w.GetBagCapacity()) << "a full bag of raw input";
    // The put choice is what sends the load to the machine and not to the building part.
    EXPECT_EQ(w.putChoice, BuildingTaskState::PutMatToLv);
    ASSERT_TRUE(RunUntil([&] { return w.ActiveTopState() == WorkerState::Idle; }, 60.0f)) << w.StatePath();
    EXPECT_GE(press->machineStorageData->TempStorage + press->machineStorageData->GetAssumeStorageNum(),
              input + w.workerBagProxy->BagNumMax)
        << "the alloy went into the press";
    // The first material entry of the part must still be at 0, because this trip only fed the
    // press.
    EXPECT_EQ(job.buildItemData()->BuildDataDic.begin()->second->BuildCount(), 0)
        << "nothing reached the job";
    EXPECT_EQ(w.workerBagProxy->BagNum, 0);
}

TEST_F(WorkerBehaviourTest, TheTakeLoopEndsWithTheAmountOrWhatTheSourceHad) {
    BuildFacility(FacilityType::PressingMachine);
    runtime->Step(0.02f);
    MachineView* press = MachineOf(EnumCurrencyType::AlloyPlate);
    ASSERT_NE(press, nullptr);
    WorkerView other;  // the worker that takes the press's waiting place mid-loop
    struct Row {
        const char* what;
        EnumCurrencyType material;
        int32_t stock;
        int32_t amount;
        int32_t holdAfter;  // items taken before another worker holds the machine's place (-1: never)
        int32_t carried;
        int32_t left;
        // The loop stays until the last item taken has landed (a dry source or a held place ends it at once,
        // landing what is in the air).
        bool waitsForFlights;
    };
    // Carried and left add up to the stock in every row. Asking for 15 of 20 stops at the bag's 10
    // and leaves 10; a place taken after 2 of 8 leaves 6.
    const Row rows[] = {
        {"the amount", EnumCurrencyType::Alloy, 20, 3, -1, 3, 17, true},
        {"a dry source", EnumCurrencyType::Alloy, 2, 5, -1, 2, 0, false},
        {"a full bag", EnumCurrencyType::Alloy, 20, 15, -1, 10, 10, true},
        {"a held place", EnumCurrencyType::AlloyPlate, 8, 6, 2, 2, 6, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        WorkerView& w = Worker(0);
        // Items taken are measured as a drop in the stock, so a second worker fetching from it
        // would spoil the count.
        Workers().itemViewList[1]->ClearData();  // one worker on the stock
        // The previous row ended with this worker in PutMat and loaded, so it is reset before the
        // next errand.
        w.ResetState();
        press->taskWorker = nullptr;
        SetStock(r.material, r.stock);
        FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(r.material)->RefreshView();
        GiveErrand(w, r.material, r.amount);
        bool held = false;
        int32_t taken = 0;
        int32_t sinceLastTake = 0;  // frames of the loop after its last take
        // At most 3000 frames of 0.02 s, which is 60 s of game time.
        for (int32_t f = 0; f < 3000 && w.ActiveTopState() != WorkerState::PutMat; ++f) {
            runtime->Step(0.02f);
            // Takes are read from the stock and not from the bag, because an item leaves the stock
            // before its flight lands in the bag.
            const int32_t now = r.stock - StockOf(r.material)->GetStorageNum();
            // Only frames still in GetMat are counted. Frames before the first take are counted
            // too, but that take sets the counter back to 0.
            if (now != taken)
                sinceLastTake = 0;
            else if (w.ActiveTopState() == WorkerState::GetMat)
                ++sinceLastTake;
            taken = now;
            // The place is taken between two frames, so the loop meets it at its next step, with 2
            // items already gone from the stock.
            if (r.holdAfter >= 0 && !held && taken >= r.holdAfter) {
                press->taskWorker = &other;
                held = true;
            }
        }
        ASSERT_EQ(w.ActiveTopState(), WorkerState::PutMat) << w.StatePath();
        EXPECT_EQ(w.workerBagProxy->BagNum, r.carried) << "every flight landed before the worker left";
        EXPECT_EQ(StockOf(r.material)->GetStorageNum(), r.left);
        // A flight takes 0.3 s (15 frames): only a loop that ends on its amount waits for the last one.
        EXPECT_EQ(sinceLastTake >= 15, r.waitsForFlights) << sinceLastTake << " frames after the last take";
    }
    press->taskWorker = nullptr;
}

TEST_F(WorkerBehaviourTest, TheWorkerCountFollowsThePortalLevel) {
    FacilityData* portal = Facilities().GetFacilityDataByFacilityType(FacilityType::Portal);
    EXPECT_EQ(Workers().GetWorkerCount(), portal->Level() + 1) << "a fresh world";
    // The workers are cleared before the level changes, so OnStart counts from an empty world:
    // level 0 still gives one worker.
    Workers().OnReset();
    portal->SetLevel(0);
    Workers().OnStart();
    EXPECT_EQ(Workers().GetWorkerCount(), 1);

    portal->SetLevel(3);
    // Tops up the one existing worker to level + 1, here 3 + 1 = 4.
    Workers().LoadWorker(false);
    EXPECT_EQ(Workers().GetWorkerCount(), 4);

    // A level-up brings one more, a frame later, through the portal.
    portal->SetLevel(4);
    Send::SendMsg(SendType::FacilityLevelChange, FacilityType::Portal);
    // The message alone adds nobody yet; the new worker appears in the frames that follow.
    EXPECT_EQ(Workers().GetWorkerCount(), 4);
    runtime->Step(0.02f);
    runtime->Step(0.02f);
    EXPECT_EQ(Workers().GetWorkerCount(), 5);
    EXPECT_EQ(Workers().itemViewList.back()->ActiveTopState(), WorkerState::Portal);
    Send::SendMsg(SendType::FacilityLevelChange, FacilityType::AlloyPoint);
    // The same two frames as for the portal, so a late arrival would be noticed.
    runtime->Step(0.02f);
    runtime->Step(0.02f);
    EXPECT_EQ(Workers().GetWorkerCount(), 5) << "other facilities bring nobody";

    // The robot is not counted.
    Workers().UnlockRob();
    EXPECT_NE(Workers().robView, nullptr);
    EXPECT_EQ(Workers().GetWorkerCount(), 5);
}

TEST_F(WorkerBehaviourTest, OrdinaryIdsWrapAt90AndTheRewardBagIsHalfAgainTheCapacity) {
    struct IdRow {
        int32_t index;
        int32_t id;
        int32_t next;
    };
    // The index becomes the id and then moves on: 88 leads to 89, while 89 leads to 1 and not to
    // 90. An index already past the limit, 91, is still used once before it returns to 1.
    for (const IdRow& r : {IdRow{88, 88, 89}, IdRow{89, 89, 1}, IdRow{91, 91, 1}}) {
        Workers().index = r.index;
        WorkerView* w = Workers().CreateWorker("Astronaut_1", Vector3(), false);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ID(), r.id);
        EXPECT_EQ(Workers().index, r.next) << "after id " << r.id;
    }
    struct BagRow {
        int32_t capacity;
        int32_t reward;
    };
    // The odd capacities pin down the rounding of halves: 11 * 1.5 = 16.5 gives 16 and 13 * 1.5 =
    // 19.5 gives 20, so a half goes to the even number.
    for (const BagRow& r : {BagRow{10, 15}, BagRow{11, 16}, BagRow{13, 20}}) {
        // One message has to change both the manager's capacity and the bag of a worker that
        // already exists.
        Send::SendMsg(SendType::ApplyWorkerCapacityUpgrade, r.capacity);
        EXPECT_EQ(Workers().BagCapacity, r.capacity);
        EXPECT_EQ(Worker(0).workerBagProxy->BagNumMax, r.capacity);
        EXPECT_EQ(Workers().GetRewardWorkerBagCapacity(), r.reward) << r.capacity;
    }
    // The rows sent an int32_t; this float must leave the 13 of the last row in place.
    Send::SendMsg(SendType::ApplyWorkerCapacityUpgrade, 2.5f);
    EXPECT_EQ(Workers().BagCapacity, 13) << "a payload of another type is ignored";
}

TEST_F(WorkerBehaviourTest, AWorldChangeClearsTheWorkersAndTheReusedOnesComeBackEmpty) {
    WorkerView& w = Worker(0);
    SetStock(EnumCurrencyType::Alloy, 20);
    FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(EnumCurrencyType::Alloy)->RefreshView();
    GiveErrand(w, EnumCurrencyType::Alloy, 3);
    // Waits until the bag holds something, so the reset hits a worker in the middle of its errand.
    ASSERT_TRUE(RunUntil([&] { return w.workerBagProxy->BagNum > 0; }, 60.0f)) << w.StatePath();
    // The reset empties the workers but keeps their characters in itemViewList, which is why the
    // reference w stays valid and the count can be 0.
    Workers().OnReset();
    EXPECT_EQ(w.State, 0);
    EXPECT_EQ(w.workerBagProxy->BagNum, 0);
    EXPECT_TRUE(w.sequenceGet.empty());
    EXPECT_EQ(w.buildData(), nullptr);
    EXPECT_EQ(Workers().GetWorkerCount(), 0);
    Workers().OnStart();
    const int32_t level = Facilities().GetFacilityDataByFacilityType(FacilityType::Portal)->Level();
    EXPECT_EQ(Workers().GetWorkerCount(), level + 1);
    // The list would be longer than level + 1 if OnStart had made new characters beside the
    // cleared ones.
    EXPECT_EQ(static_cast<int32_t>(Workers().itemViewList.size()), level + 1) << "no new character was made";
    EXPECT_EQ(&Worker(0), &w) << "the cleared worker is reused";
    EXPECT_EQ(w.ActiveTopState(), WorkerState::Idle);
    EXPECT_EQ(w.workerBagProxy->BagNum, 0);
}

}  // namespace

namespace {

// Takes the plain game fixture without a booting SetUp, because each row of the test starts its
// own run of the game.
class WorkerDeliveryTest : public WorkerGameFixture {};

TEST_F(WorkerDeliveryTest, AFacilityDeliveryWaitsATenthBeforeItsFirstItemABuildingDeliveryDoesNot) {
    struct Row {
        const char* what;
        bool facility;
        const char* putPath;
        int32_t framesToFirstItem;  // frames of 0.02 s after the put loop begins
    };
    // A wait of 0.1 s is 5 frames of 0.02 s.
    const Row rows[] = {
        {"building part", false, "PutMat/PutMatToBuilding/Put", 0},
        {"facility level", true, "PutMat/PutMatToFacility/Put", 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The first row boots a fresh install. The second is the next run on the same store, so it
        // inherits what the first one saved.
        if (launch != nullptr)
            Restart();
        else
            Boot();
        // Every material is in stock and coins are plentiful, so neither a shortage nor the price
        // holds up the job.
        for (const auto& [type, stock] : Facilities().DicCurrencyData)
            stock->SetStorage(20);
        CurrencyMgr::Instance().AddCoin(1.0e6f);
        if (r.facility) {
            // The energy lift waits for the cloister: stand it up the developer's way.
            for (BuildingItemData* part : Buildings().BuildingItemDataList)
                if (part->RefData->BuildingType == BuildingType::Cloister && !part->IsMax()) part->BuildAll();
        }
        if (r.facility)
            ASSERT_TRUE(Facilities().StartFromBuildList(
                Facilities().GetFacilityDataByFacilityType(FacilityType::EnergyBarPoint)));
        else
            ASSERT_TRUE(Buildings().StartFromBuildList(&Part(BuildingUnlockedItem::Cloister_Frame)));
        // The frame in which a worker's put loop begins, and what it carried just before that frame.
        WorkerView* putter = nullptr;
        int32_t carried = 0;
        for (int32_t f = 0; f < 6000 && putter == nullptr; ++f) {
            // Bags are noted before each step, because a building delivery may put its first item
            // in the very frame in which the loop begins.
            std::vector<int32_t> before;
            for (auto& w : Workers().itemViewList)
                before.push_back(w->workerBagProxy->BagNum);
            runtime->Step(0.02f);
            for (size_t i = 0; i < Workers().itemViewList.size(); ++i) {
                WorkerView* w = Workers().itemViewList[i].get();
                // A prefix match, so any state below the put path counts too. The first worker
                // found is kept.
                if (putter == nullptr && w->StatePath().rfind(r.putPath, 0) == 0) {
                    putter = w;
                    carried = before[i];
                }
            }
        }
        ASSERT_NE(putter, nullptr);
        ASSERT_GT(carried, 0);
        int32_t frames = 0;
        // If the bag already changed in the frame that began the loop, this does not run and the
        // count stays 0.
        while (putter->workerBagProxy->BagNum == carried && frames < 50) {
            runtime->Step(0.02f);
            ++frames;
        }
        // One frame of tolerance still keeps the cases apart: 0 to 1 for the building, 4 to 6 for
        // the facility.
        EXPECT_NEAR(frames, r.framesToFirstItem, 1) << putter->StatePath();
        EXPECT_TRUE(RunUntil([&] { return putter->ActiveTopState() == WorkerState::Idle; }, 60.0f))
            << putter->StatePath();
        EXPECT_EQ(putter->workerBagProxy->BagNum, 0) << "every item put";
    }
}

}  // namespace
