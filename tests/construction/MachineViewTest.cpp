// The machines of world 1: when a batch starts and ends, where its products land, the pile and its
// capacity, the reservation slot, the model steps and what clearing the world does with products in the air.
#include <gtest/gtest.h>

#include <vector>

#include "construction/ChipMachineView.h"
#include "construction/MachineStorageData.h"
#include "tests/construction/ViewFixture.h"
#include "tests/support/ConstructionHarness.h"

namespace {

using engine::Vector3;

// Runs a pressing machine frame by frame and checks the way from raw material to finished product:
// input in TempStorage, a batch of work, a product in the air counted in flyStorage, then a unit
// in Storage with a model on the pile. SetUp builds the machine and sets its batch interval to one
// second, so the tests can count frames of 0.25 s. Tests that set the stock directly call
// RefreshBagView before they look at the pile's models.
class MachineViewTest : public ViewFixture {
protected:
    void SetUp() override {
        BootViews();
        Build(FacilityType::PressingMachine);
        press = &Machine(FacilityType::PressingMachine);
        data = press->machineStorageData;
        // One batch takes exactly one second here.
        press->productTime = 1.0f;
    }
    // Both pointers are borrowed: SetUp looks them up and nothing here deletes them.
    MachineView* press = nullptr;
    MachineStorageData* data = nullptr;
};

TEST_F(MachineViewTest, OneBatchOfInputStartsWorkAndLessDoesNot) {
    ASSERT_EQ(data->GetRawMatNum(), 2);
    data->AddTempStorage(1);
    // A whole second passes with one unit of the two a batch needs, long enough for a batch to
    // finish if one had wrongly started.
    Step(0.25f, 4);
    EXPECT_EQ(press->fsm.ActiveStateId(), MachineState::None);
    EXPECT_FALSE(press->transMat->gameObject()->activeSelf());
    data->AddTempStorage(1);
    Step(0.25f);
    EXPECT_EQ(press->fsm.ActiveStateId(), MachineState::Work);
    EXPECT_TRUE(press->transMat->gameObject()->activeSelf()) << "the raw material shows while it is worked";
    EXPECT_TRUE(press->ani->enabled());
}

TEST_F(MachineViewTest, ABatchEndsInTheFirstFrameStrictlyPastTheInterval) {
    data->AddTempStorage(2);
    // Frames of 0.25 s: 0.25, 0.5, 0.75, 1.0 (exactly the interval: still working), 1.25 (done).
    for (int32_t frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        Step(0.25f);
        EXPECT_EQ(press->fsm.ActiveStateId(), MachineState::Work);
        EXPECT_EQ(data->flyStorage, 0);
        // Progress is the elapsed share of the interval, which equals the seconds here. Quarters
        // add up without rounding in binary, so frame 4 hits exactly 1.0 and tests the strict
        // comparison.
        EXPECT_FLOAT_EQ(press->ani->GetFloat("Progress"), 0.25f * static_cast<float>(frame));
    }
    Step(0.25f);
    EXPECT_EQ(press->fsm.ActiveStateId(), MachineState::None);
    EXPECT_EQ(data->TempStorage, 0);
    EXPECT_EQ(data->flyStorage, 1) << "the product is in the air";
    EXPECT_EQ(press->FlyItemSequences.size(), 1u);
    EXPECT_FALSE(press->ani->enabled());
    Step(0.25f, 2);  // the half-second flight lands
    EXPECT_EQ(data->flyStorage, 0);
    EXPECT_EQ(data->Storage(), 1);
    EXPECT_TRUE(press->FlyItemSequences.empty());
    ASSERT_EQ(press->machineBagProxy->ListBag.size(), 1u);
}

// The first batch ends in frame 5 and the second starts in frame 6, which already counts 0.25 s.
// It ends in frame 10 and its product lands in frame 12, the last one stepped.
TEST_F(MachineViewTest, TwoBatchesOfInputAreWorkedOneAfterTheOther) {
    data->AddTempStorage(4);
    Step(0.25f, 5);
    EXPECT_EQ(data->TempStorage, 2);
    EXPECT_EQ(press->fsm.ActiveStateId(), MachineState::None) << "a frame apart";
    Step(0.25f);
    EXPECT_EQ(press->fsm.ActiveStateId(), MachineState::Work);
    Step(0.25f, 6);
    EXPECT_EQ(data->TempStorage, 0);
    EXPECT_EQ(data->Storage(), 2);
}

struct PileCase {
    const char* what;
    int32_t stock;  // before the landing; the capacity at level 1 is 10
    int32_t after;
};

// A landing adds its unit only below the capacity: 9 becomes 10, while 10 stays. A stock already
// above it, like 11, is kept and not trimmed. In each case flyStorage has to return to 0.
TEST_F(MachineViewTest, ABatchLandingOnAFullPileIsLost) {
    ASSERT_EQ(data->maxNum, 10);
    for (const PileCase& c :
         std::vector<PileCase>{{"one below capacity", 9, 10}, {"full", 10, 10}, {"over full", 11, 11}}) {
        SCOPED_TRACE(c.what);
        data->SetStorage(c.stock);
        press->machineBagProxy->RefreshBagView();
        data->AddTempStorage(2);
        // Five frames for the batch and two for the flight, with one to spare.
        Step(0.25f, 8);
        EXPECT_EQ(data->Storage(), c.after);
        EXPECT_EQ(data->flyStorage, 0);
        EXPECT_EQ(static_cast<int32_t>(press->machineBagProxy->ListBag.size()), c.after);
    }
}

TEST_F(MachineViewTest, ThePileFillsTwoColumnsStartingOnTheLeft) {
    MachineBagProxy& pile = *press->machineBagProxy;
    // Positions depend on the material, so the pile's type is checked before the coordinates are
    // compared.
    ASSERT_EQ(pile.enumCurrencyType, EnumCurrencyType::AlloyPlate);
    // Even indices stand left and odd ones right, and each pair lies 0.05 higher than the last.
    // Index 3 is on the right in the second row: (0.18, 0.05, 0).
    const std::vector<Vector3> expected = {
        {-0.18f, 0, 0}, {0.18f, 0, 0}, {-0.18f, 0.05f, 0}, {0.18f, 0.05f, 0}};
    data->SetStorage(4);
    pile.RefreshBagView();
    ASSERT_EQ(pile.ListBag.size(), 4u);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pile.GetBagPos(static_cast<int32_t>(i)) == expected[i]);
        EXPECT_TRUE(pile.ListBag[i]->localPosition() == expected[i]);
        // The positions compared are local, so they only mean something under this parent.
        EXPECT_EQ(pile.ListBag[i]->parent(), press->transStorage.Get());
    }
    // Taking units away gives the top models back to the pool.
    data->SetStorage(1);
    pile.RefreshBagView();
    EXPECT_EQ(pile.ListBag.size(), 1u);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("AlloyPlate_w1(Clone)"), 3u);
    // A material that is no product piles at the origin.
    pile.enumCurrencyType = EnumCurrencyType::Alloy;
    EXPECT_TRUE(pile.GetBagPos(3) == Vector3::zero());
}

TEST_F(MachineViewTest, ThePileAnswersTheModelAnOffsetFromTheTopPointsAt) {
    MachineBagProxy& pile = *press->machineBagProxy;
    EXPECT_EQ(pile.GetLastTrans(-1), nullptr) << "an empty pile";
    data->SetStorage(5);
    pile.RefreshBagView();
    struct Case {
        // Added to the number of models it gives i. With five models, -1 gives 4, the top one, and
        // -6 gives -1, which has no model. Offset 0 gives 5, past the top, so the answer is 5 - 3
        // + 1 = 3.
        int32_t offset;
        int32_t index;
    };
    // Past the top the two models below the top one take turns: n - 3 + (i mod 2).
    for (const Case& c : std::vector<Case>{{-1, 4}, {-5, 0}, {-6, -1}, {0, 3}, {1, 2}, {2, 3}}) {
        SCOPED_TRACE(c.offset);
        engine::Transform* at = pile.GetLastTrans(c.offset);
        EXPECT_EQ(at, c.index < 0 ? nullptr : pile.ListBag[static_cast<size_t>(c.index)].Get());
    }
}

TEST_F(MachineViewTest, TheReservationSlotHoldsOneWorkerAndRemovingEmptiesItWhoeverHoldsIt) {
    FakeWorker a(1, 10), b(2, 10);
    EXPECT_FALSE(press->IsWaitMax(&a));
    press->AddWaitWorker(&a);
    // The holder itself is not told that the slot is full, so it can ask again while it waits.
    // Only another worker is turned away.
    EXPECT_FALSE(press->IsWaitMax(&a));
    EXPECT_TRUE(press->IsWaitMax(&b));
    EXPECT_TRUE(FactoryViewMgr::Instance().GetMatWait(EnumCurrencyType::AlloyPlate));
    // b never held the slot, yet the call frees it from a. Callers therefore have to make sure
    // that they remove their own reservation.
    press->RemoveWaitWorker(&b);
    EXPECT_FALSE(press->IsWaitMax(&b));
    press->AddWaitWorker(&b);
    // The same holds through the manager: a is named, b's reservation goes, and the plate no
    // longer counts as waited for.
    FactoryViewMgr::Instance().RemoveWaitWorker(&a);
    EXPECT_FALSE(FactoryViewMgr::Instance().GetMatWait(EnumCurrencyType::AlloyPlate));
}

TEST_F(MachineViewTest, ClearingTheWorldLosesProductsInTheAirAndEmptiesTheMachine) {
    data->SetStorage(3);
    press->machineBagProxy->RefreshBagView();
    data->AddTempStorage(2);
    // The batch ends in the fifth frame, which leaves its product in the air with half a second
    // still to fly.
    Step(0.25f, 5);
    ASSERT_EQ(press->FlyItemSequences.size(), 1u);
    FakeWorker worker(1, 10);
    press->AddWaitWorker(&worker);
    // Products in the air are dropped here, whereas clearing a lift lands its units on the stock.
    press->ClearData();
    EXPECT_TRUE(press->FlyItemSequences.empty());
    EXPECT_EQ(press->taskWorker, nullptr);
    EXPECT_EQ(data->Storage(), 0);
    EXPECT_EQ(data->TempStorage, 0);
    EXPECT_EQ(data->flyStorage, 0);
    EXPECT_TRUE(press->machineBagProxy->ListBag.empty());
    // The pile's three models and the flying one are back in the pool; nothing lands later.
    EXPECT_EQ(ObjectPool::Instance().FreeCount("AlloyPlate_w1(Clone)"), 4u);
    // One second is twice the flight time, so a landing that survived the clearing would change
    // the stock.
    Step(0.25f, 4);
    EXPECT_EQ(data->Storage(), 0);
}

TEST_F(MachineViewTest, TheModelChangesShapeAtLevelsThreeSevenAndTen) {
    // Inside this test the name hides the fixture's Step method, so frames cannot be stepped here
    // by the plain call.
    struct Step {
        int32_t level;
        const char* body;
        const char* crusher;
    };
    FacilityData& facility = Facility(FacilityType::PressingMachine);
    for (const Step& s : std::vector<Step>{{1, "Sphere", "Cube"},
                                           {3, "Cube", "Cylinder"},
                                           {7, "Cylinder", "Sphere"},
                                           {10, "Capsule", "Capsule"}}) {
        SCOPED_TRACE(s.level);
        facility.SetLevel(s.level);
        // The level alone is data; the meshes are compared after the view has been refreshed from
        // it.
        press->RefreshView();
        EXPECT_EQ(press->mFModel->meshName(), s.body);
        EXPECT_EQ(press->mFModel_TransP->meshName(), s.body);
        EXPECT_EQ(press->mFCrush->meshName(), s.crusher);
        EXPECT_EQ(press->mFCrush_TransP->meshName(), s.crusher);
    }
}

TEST_F(MachineViewTest, AFinishedLevelMakesTheMachineWorkAtItsNewInterval) {
    FacilityData& facility = Facility(FacilityType::PressingMachine);
    // Replaces the one-second interval from SetUp with the facility's own, or the comparison with
    // CreateTime would start from the wrong value.
    press->RefreshData();
    const float before = press->productTime;
    EXPECT_FLOAT_EQ(before, facility.CreateTime);
    facility.buildItemData()->SetState(BuildingState::Building);  // its next level under way
    facility.buildItemData()->BuildComplete();                    // and done (say, boosted)
    EXPECT_EQ(facility.Level(), 2);
    EXPECT_LT(facility.CreateTime, before);
    // No RefreshData call comes between the completed level and this check, so the machine has to
    // pick up the shorter interval by itself.
    EXPECT_FLOAT_EQ(press->productTime, facility.CreateTime);
}

TEST_F(MachineViewTest, ThePackagingMachineMovesTwoPartsAndChangesThemTogether) {
    Build(FacilityType::PackagingMachine);
    // The reference cast throws if the packaging machine's view is of another type, which fails
    // the test at once.
    auto& packaging = dynamic_cast<ChipMachineView&>(Machine(FacilityType::PackagingMachine));
    ASSERT_NE(packaging.mFCrush.Get(), nullptr);
    ASSERT_NE(packaging.mFCrush_Other.Get(), nullptr);
    EXPECT_EQ(packaging.mFCrush->gameObject()->name(), "Crusher_1");
    EXPECT_EQ(packaging.mFCrush_Other->gameObject()->name(), "Crusher_2");
    EXPECT_EQ(packaging.parSpark->gameObject()->name(), "Arcss");
    // Level 7 gives the same shapes as on the pressing machine, a cylinder body and sphere
    // crushers, and both crushers have to change.
    Facility(FacilityType::PackagingMachine).SetLevel(7);
    packaging.RefreshView();
    EXPECT_EQ(packaging.mFModel->meshName(), "Cylinder");
    EXPECT_EQ(packaging.mFCrush->meshName(), "Sphere");
    EXPECT_EQ(packaging.mFCrush_Other->meshName(), "Sphere");
    EXPECT_EQ(packaging.mFCrush_Other_TransP->meshName(), "Sphere");
}

}  // namespace
