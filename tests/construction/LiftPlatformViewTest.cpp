// The lifts of the raw-material points in world 1: how a load is unloaded onto the stock, the platform's
// motion, the stock display and the stock positions flights aim at.
#include <gtest/gtest.h>

#include <vector>

#include "construction/FacilityStorageData.h"
#include "engine/assets/Instantiate.h"
#include "framework/LocalAssetMgr.h"
#include "tests/construction/ViewFixture.h"

namespace {

class LiftPlatformViewTest : public ViewFixture {
protected:
    FacilityStorageData& Stock(FacilityType type) {
        return dynamic_cast<FacilityStorageData&>(Facility(type));
    }

    // Frames of 1 s until the lift's unloading run is over; every landing lands in the frame its flight
    // starts, so the stock's changes per frame are the flights' loads in order.
    std::vector<int32_t> UnloadRun(LiftPlatformView& lift, FacilityStorageData& stock) {
        std::vector<int32_t> loads;
        bool started = false;
        for (int32_t i = 0; i < 200; ++i) {
            const int32_t before = stock.Storage();
            Step(1.0f);
            if (stock.Storage() != before) loads.push_back(stock.Storage() - before);
            started = started || lift.fsm.ActiveStateId() != PutGetState::Exit;
            if (started && lift.fsm.ActiveStateId() == PutGetState::Exit) break;
        }
        return loads;
    }
};

struct UnloadCase {
    int32_t capacity;
    std::vector<int32_t> loads;
};

TEST_F(LiftPlatformViewTest, AFullLoadLandsAsFourteenSingleUnitsAndTheRestAtOnce) {
    std::vector<int32_t> forty(14, 1);
    forty.push_back(40);
    std::vector<int32_t> fifteen(14, 1);
    fifteen.push_back(1);
    const std::vector<UnloadCase> cases = {
        {14, std::vector<int32_t>(14, 1)},
        {15, fifteen},
        {54, forty},
        {5, std::vector<int32_t>(5, 1)},
    };
    BootViews();
    for (const UnloadCase& c : cases) {
        SCOPED_TRACE("capacity " + std::to_string(c.capacity));
        FacilityStorageData& stock = Stock(FacilityType::AlloyPoint);
        LiftPlatformView& lift = Lift(FacilityType::AlloyPoint);
        stock.SetStorage(0);
        stock.maxNum = c.capacity;
        // Wait for the platform to come up: down, then up again (20 s), then the run.
        const std::vector<int32_t> loads = UnloadRun(lift, stock);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(stock.Storage(), c.capacity);
        EXPECT_TRUE(lift.sequencesGet.empty());
        EXPECT_EQ(lift.liftPlatCtrl->fsm.ActiveStateId(), LiftPlatState::WaitDown)
            << "waits for the stock to go";
    }
}

TEST_F(LiftPlatformViewTest, APlatformRisesFromTheBottomToTheTopInTenSeconds) {
    BootViews();
    LiftPlatformView& lift = Lift(FacilityType::AlloyPoint);
    ASSERT_TRUE(lift.running());
    // Built and empty after the tutorial: it starts at the top, sinks at once and is back 20 s later.
    EXPECT_FLOAT_EQ(LiftHeight(lift), 0.085f);
    EXPECT_EQ(lift.liftPlatCtrl->fsm.ActiveStateId(), LiftPlatState::InitDown);
    struct At {
        int32_t second;
        float height;
        LiftPlatState state;
    };
    const std::vector<At> path = {
        {1, 0.085f - 55.085f * 0.1f, LiftPlatState::Down},
        {10, -55.0f, LiftPlatState::Wait},               // at the bottom with its load
        {11, -55.0f + 50.5f / 5.0f, LiftPlatState::Up},  // 1 s into the rise
        {15, -4.5f, LiftPlatState::Up},                  // 5 s: the end of the fast half
        {19, -4.5f + 4.585f * 0.8f, LiftPlatState::Up},  // 9 s
        {20, 0.085f, LiftPlatState::WaitDown},           // 10 s: at the top, unloading
    };
    int32_t second = 0;
    for (const At& at : path) {
        SCOPED_TRACE("second " + std::to_string(at.second));
        while (second < at.second) {
            Step(1.0f);
            ++second;
        }
        EXPECT_NEAR(LiftHeight(lift), at.height, 1e-4f);
        EXPECT_EQ(lift.liftPlatCtrl->fsm.ActiveStateId(), at.state);
    }
    // The load on the platform shrinks with every flight and is gone with the last one.
    EXPECT_TRUE(lift.transLiftItems.front()->gameObject()->activeSelf());
    Step(1.0f, 30);
    EXPECT_EQ(Stock(FacilityType::AlloyPoint).Storage(), 54);
    for (auto& item : lift.transLiftItems)
        EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(LiftPlatformViewTest, FlamesBurnWhileRisingAndTheOuterOnesGoOutHalfWay) {
    BootViews();
    LiftPlatformView& lift = Lift(FacilityType::AlloyPoint);
    ASSERT_GE(lift.parFire.size(), 4u);
    auto burning = [&](size_t i) { return lift.parFire[i]->isPlaying(); };
    Step(1.0f, 11);  // 1 s into the rise
    EXPECT_TRUE(burning(0) && burning(1) && burning(2) && burning(3));
    EXPECT_TRUE(lift.parSparks.front()->isPlaying());
    Step(1.0f, 4);  // 5 s
    EXPECT_FALSE(burning(0));
    EXPECT_TRUE(burning(1) && burning(2));
    EXPECT_FALSE(burning(3));
    Step(1.0f, 5);  // at the top
    EXPECT_FALSE(burning(1) || burning(2));
    EXPECT_FALSE(lift.parSparks.front()->isPlaying());
}

TEST_F(LiftPlatformViewTest, AStockDroppedDuringTheDescentStillGetsTheWholeLoad) {
    BootViews();
    FacilityStorageData& stock = Stock(FacilityType::AlloyPoint);
    LiftPlatformView& lift = Lift(FacilityType::AlloyPoint);
    Step(1.0f, 5);
    stock.AddStorage(3, false);  // a visitor's drop while it sinks
    lift.RefreshView();
    Step(1.0f, 50);
    EXPECT_EQ(stock.Storage(), 57);
    EXPECT_EQ(lift.liftPlatCtrl->fsm.ActiveStateId(), LiftPlatState::WaitDown);
    // It stays at the top until every unit is taken: one left keeps it there.
    stock.SetStorage(1);
    Step(1.0f, 5);
    EXPECT_EQ(lift.liftPlatCtrl->fsm.ActiveStateId(), LiftPlatState::WaitDown);
    stock.SetStorage(0);
    Step(1.0f);
    EXPECT_EQ(lift.liftPlatCtrl->fsm.ActiveStateId(), LiftPlatState::Down);
}

TEST_F(LiftPlatformViewTest, AFullStockHoldsThePlatformAtTheBottomUntilAUnitIsTaken) {
    BootViews();
    FacilityStorageData& stock = Stock(FacilityType::AlloyPoint);
    LiftPlatformView& lift = Lift(FacilityType::AlloyPoint);
    Step(1.0f, 5);
    stock.SetStorage(stock.maxNum);
    Step(1.0f, 20);
    EXPECT_EQ(lift.liftPlatCtrl->fsm.ActiveStateId(), LiftPlatState::Wait);
    EXPECT_FLOAT_EQ(LiftHeight(lift), -55.0f);
    stock.AddStorage(-1, false);
    Step(1.0f);
    EXPECT_EQ(lift.liftPlatCtrl->fsm.ActiveStateId(), LiftPlatState::Up);
}

TEST_F(LiftPlatformViewTest, ALockedOrUnbuiltPointDoesNotMove) {
    BootViews();
    // The energy-bar point is locked at level 0 in a new world.
    LiftPlatformView& lift = Lift(FacilityType::EnergyBarPoint);
    const float height = LiftHeight(lift);
    Step(1.0f, 30);
    EXPECT_FLOAT_EQ(LiftHeight(lift), height);
    // Locked: the lost-contact sign shows, the counter does not; its model is hidden.
    EXPECT_TRUE(lift.transLostContact->gameObject()->activeSelf());
    EXPECT_FALSE(lift.transQuantity->gameObject()->activeSelf());
    EXPECT_FALSE(lift.facilityViewItem->transModel->gameObject()->activeSelf());
}

TEST_F(LiftPlatformViewTest, StockDisplayShowsOnePositionPerUnitAndTheCounter) {
    BootViews();
    FacilityStorageData& stock = Stock(FacilityType::ChipPoint);
    LiftPlatformView& lift = Lift(FacilityType::ChipPoint);
    ASSERT_GE(lift.transItems.size(), 10u);
    for (int32_t units : {0, 3, 10, 60}) {
        SCOPED_TRACE(units);
        stock.SetStorage(units);
        lift.RefreshView();
        int32_t shown = 0;
        for (auto& item : lift.transItems)
            shown += item->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, std::min<int32_t>(units, static_cast<int32_t>(lift.transItems.size())));
        EXPECT_EQ(lift.txtContent->text(), std::to_string(units));
        EXPECT_TRUE(lift.transQuantity->gameObject()->activeSelf());
        EXPECT_FALSE(lift.transLostContact->gameObject()->activeSelf());
    }
}

TEST_F(LiftPlatformViewTest, StockPositionOfAnOffsetCyclesOverTheFourBelowTheTop) {
    BootViews();
    FacilityStorageData& stock = Stock(FacilityType::AlloyPoint);
    LiftPlatformView& lift = Lift(FacilityType::AlloyPoint);
    // Ten positions for the table's sake.
    lift.transItems.resize(10);
    struct Case {
        int32_t stock;
        int32_t offset;
        int32_t index;  // -1: none
    };
    for (const Case& c : std::vector<Case>{{0, -1, -1},
                                           {0, 0, 0},
                                           {3, -1, 2},
                                           {9, 0, 9},
                                           {12, 0, 5},
                                           {10, 0, 7},
                                           {11, 2, 6},
                                           {4, -6, -1}}) {
        SCOPED_TRACE(std::to_string(c.stock) + " + " + std::to_string(c.offset));
        stock.SetStorage(c.stock);
        engine::Transform* at = lift.GetLastStorageTrans(c.offset);
        if (c.index < 0) {
            EXPECT_EQ(at, nullptr);
        } else {
            EXPECT_EQ(at, lift.transItems[static_cast<size_t>(c.index)].Get());
        }
    }
}

TEST_F(LiftPlatformViewTest, ALiftWithTooFewStockPositionsIsRefusedAtBinding) {
    BootViews();
    // A copy of the alloy lift with only four stock positions.
    engine::GameObject* copy =
        engine::Instantiate(Lift(FacilityType::AlloyPoint).gameObject.Get(), nullptr, false);
    engine::Transform* storage = copy->transform()->Find("Model/Storage");
    while (storage->childCount() > 4)
        engine::Object::DestroyImmediate(storage->GetChild(storage->childCount() - 1)->gameObject());
    LiftPlatformView view(copy);
    view.Init();
    view.SetData(&Facility(FacilityType::AlloyPoint));
    EXPECT_FALSE(view.running());
    EXPECT_TRUE(log.Contains("has 4 stock positions under Model/Storage, needs at least 5"));
    // Past the top the formula would reach below the first position.
    EXPECT_EQ(view.GetLastStorageTrans(8), nullptr);
    const float height = LiftHeight(view);
    view.Update();
    EXPECT_FLOAT_EQ(LiftHeight(view), height);
}

TEST_F(LiftPlatformViewTest, ClearingWhileUnitsAreInTheAirLandsThemOnTheStock) {
    BootViews();
    FacilityStorageData& stock = Stock(FacilityType::AlloyPoint);
    LiftPlatformView& lift = Lift(FacilityType::AlloyPoint);
    Step(1.0f, 20);  // at the top: the first flight has landed
    for (int32_t i = 0; i < 20 && lift.sequencesGet.empty(); ++i)
        Step(0.05f);  // until the next one is in the air
    ASSERT_FALSE(lift.sequencesGet.empty());
    const int32_t before = stock.Storage();
    const size_t inAir = lift.sequencesGet.size();
    Views().ClearData();  // the view is gone after this
    EXPECT_EQ(stock.Storage(), before + static_cast<int32_t>(inAir));
    Step(1.0f, 3);  // nothing touches the cleared view
    EXPECT_EQ(stock.Storage(), before + static_cast<int32_t>(inAir));
}

}  // namespace
