#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "construction/CurrencyMgr.h"
#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "research/NewResearchersWindow.h"
#include "research/ResearchDialogueContent.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearchShipCtrl.h"
#include "research/ResearchShipMgr.h"
#include "research/ResearchShipView.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherStateMachine.h"
#include "tests/research/ResearchFixture.h"

namespace {

constexpr float Tick = 0.05f;

class ResearchShipTest : public ResearchFixture {
protected:
    static ResearcherMgr& Researchers() { return ResearcherMgr::Instance(); }
    static ResearchShipMgr& Ship() { return ResearchShipMgr::Instance(); }
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            runtime->Step(Tick);
    }
    template <class F>
    bool RunUntil(F done, int32_t maxFrames = 2400) {
        for (int32_t i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            runtime->Step(Tick);
        }
        return done();
    }
    // Finishes buildings while the ship is deaf, so one request finds every researcher they need pending.
    static void FinishQuietly(std::initializer_list<BuildingType> types) {
        Send::UnregisterMsg(SendType::ResearchShipTransportRequest,
                            {&Ship(), &ResearchShipMgr::OnResearchShipTransportRequest});
        for (BuildingType type : types)
            FinishBuilding(type);
        Send::RegisterMsg(SendType::ResearchShipTransportRequest,
                          {&Ship(), &ResearchShipMgr::OnResearchShipTransportRequest});
    }
    static bool ShipResting() { return !Ship().IsShipTransporting(); }
};

// Three researchers pending: a trip of two, then one; each landing turns the camera to the ship, each trip
// announces the new count and brings its researchers out one after the other, who then go to work.
TEST_F(ResearchShipTest, ThreePendingComeInTripsOfTwoThenOne) {
    Boot();
    Counter look(SendType::MoveCameraLook);
    Counter count(SendType::RefreshResearcherCount);
    FinishQuietly({BuildingType::Cloister, BuildingType::WorkRoom, BuildingType::MainRoom});
    ASSERT_EQ(Researchers().GetPendingResearcherCount(), 3);
    ASSERT_EQ(Researchers().GetResearcherCount(), 0);

    Send::SendMsg(SendType::ResearchShipTransportRequest);
    ASSERT_TRUE(Ship().IsShipTransporting());
    Send::SendMsg(SendType::ResearchShipTransportRequest);  // ignored while it flies
    EXPECT_EQ(Ship().trips, (std::vector<int32_t>{2}));

    ResearchShipCtrl* ship = Ship().GetResearchShipCtrl();
    ASSERT_NE(ship, nullptr);
    engine::Transform* land = ship->researcherShipLandPoint();
    ASSERT_NE(land, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Researchers().GetResearcherCount() == 1; }));
    EXPECT_EQ(ship->currentStage, ResearchShipCtrl::ShipMovementStage::WaitingAtLandPoint);
    EXPECT_LT(engine::Vector3::Distance(ship->transModel->position(), land->position()), 0.1f);
    EXPECT_EQ(ship->transModel->rotation(), land->rotation());  // snapped to the pad on landing
    ASSERT_EQ(look.count, 1);
    EXPECT_EQ(look.all[0][1].TryGet<std::string>().value_or(""), "ResearchShipCtrl");
    EXPECT_EQ(Researchers().reasearcherInUseList[0]->GetState(), ResearcherState::NewlyArrived);
    // The second walks out 2.5 s after the first.
    Frames(static_cast<int32_t>(2.4f / Tick));
    EXPECT_EQ(Researchers().GetResearcherCount(), 1);
    Frames(static_cast<int32_t>(0.2f / Tick));
    EXPECT_EQ(Researchers().GetResearcherCount(), 2);

    ASSERT_TRUE(RunUntil([&] { return Ship().trips.size() == 2; }));
    EXPECT_EQ(Ship().trips, (std::vector<int32_t>{2, 1}));
    ASSERT_EQ(Ship().lastArrivals.size(), 2u);
    EXPECT_EQ(count.count, 1);
    for (ResearcherCtrl* r : Researchers().reasearcherInUseList)
        EXPECT_NE(r->GetState(), ResearcherState::NewlyArrived);  // out and looking for work

    // The window shows the trip's two researchers, and stays on them while it is open.
    NewResearchersWindow* window = NewResearchersWindow::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->listItems.size(), 3u);
    const std::vector<std::string> firstTrip = Ship().lastArrivals;
    EXPECT_EQ(window->listItems[0]->profileId, firstTrip[0]);
    EXPECT_EQ(window->listItems[1]->profileId, firstTrip[1]);
    EXPECT_FALSE(window->listItems[2]->gameObject->activeSelf());

    ASSERT_TRUE(RunUntil(ShipResting));
    EXPECT_EQ(window->listItems[0]->profileId, firstTrip[0]) << "opening the open window changes nothing";
    window->btnClose->Press();
    Frames(20);
    ASSERT_TRUE(NewResearchersWindow::OpenThis(Ship().lastArrivals));
    EXPECT_FALSE(window->listItems[0]->gameObject->activeSelf());
    EXPECT_TRUE(window->listItems[2]->gameObject->activeSelf());
    EXPECT_EQ(window->listItems[2]->profileId, Ship().lastArrivals.at(0));
    EXPECT_EQ(Researchers().GetResearcherCount(), 3);
    EXPECT_EQ(Researchers().GetPendingResearcherCount(), 0);
    EXPECT_EQ(Ship().lastArrivals.size(), 1u);
    EXPECT_EQ(look.count, 2);
    EXPECT_EQ(count.count, 2);
    EXPECT_EQ(Ship().trips.size(), 2u);  // nothing pending: no third trip
}

// The whole first world asks for more researchers than there are profiles: the pending count is capped at
// the profiles left, so the ship flies full trips until every profile is out and then stops.
TEST_F(ResearchShipTest, PendingResearchersAreCappedAtTheProfilesLeft) {
    Boot();
    const int32_t profiles = static_cast<int32_t>(Researchers().OrderedProfiles().size());
    std::vector<BuildingType> all;
    for (BuildingData* building : Buildings().BuildingDataList)
        all.push_back(building->config->BuildingType);
    Send::UnregisterMsg(SendType::ResearchShipTransportRequest,
                        {&Ship(), &ResearchShipMgr::OnResearchShipTransportRequest});
    for (BuildingType type : all)
        FinishBuilding(type);
    Send::RegisterMsg(SendType::ResearchShipTransportRequest,
                      {&Ship(), &ResearchShipMgr::OnResearchShipTransportRequest});
    ASSERT_GT(Researchers().GetPortResearcherCount(), profiles);
    EXPECT_EQ(Researchers().GetPendingResearcherCount(), profiles);

    Send::SendMsg(SendType::ResearchShipTransportRequest);
    ASSERT_TRUE(
        RunUntil([&] { return Researchers().GetResearcherCount() == profiles && ShipResting(); }, 4000));
    std::vector<int32_t> full(static_cast<size_t>(profiles / 2), 2);
    if (profiles % 2 == 1) full.push_back(1);
    EXPECT_EQ(Ship().trips, full);
    EXPECT_EQ(Researchers().GetPendingResearcherCount(), 0);
    Frames(static_cast<int32_t>(30.0f / Tick));
    EXPECT_EQ(Ship().trips, full) << "no empty trips";
}

// A world change in the middle of a walk-out: nothing of the old world goes on (no researcher appears at the
// old landing point, the ship is back at its start, hidden), and the new world starts empty.
TEST_F(ResearchShipTest, AWorldChangeStopsTheWalkOutAndTheShip) {
    Boot();
    FinishQuietly({BuildingType::Cloister, BuildingType::WorkRoom});
    Send::SendMsg(SendType::ResearchShipTransportRequest);
    ASSERT_TRUE(RunUntil([&] { return Researchers().GetResearcherCount() == 1; }));
    ChangeWorld();
    EXPECT_EQ(Researchers().GetResearcherCount(), 0);
    EXPECT_FALSE(Researchers().HasMovingResearchers());
    ResearchShipCtrl* ship = Ship().GetResearchShipCtrl();
    EXPECT_FALSE(ship->isMoving);
    EXPECT_FALSE(ship->researcherShipView->gameObject()->activeSelf());
    Frames(static_cast<int32_t>(20.0f / Tick));
    EXPECT_EQ(Researchers().GetResearcherCount(), 0);
    EXPECT_EQ(Ship().trips.size(), 1u);
    EXPECT_FALSE(ship->isMoving);
}

// The whole road on the real world view: the research room is finished, the ship brings its two
// researchers, they walk to the room's daze spots and work there, and every finished job pays its pay into
// the wallet (daze: 0.5 × 2 × 7 s × income × collection × the room's 1.8). After a world change and a
// restart nothing of the old world runs on and the gift collection's bonus still holds.
TEST_F(ResearchShipTest, TheResearchRoomFillsWorksAndPaysAndAWorldChangeLeavesNothingRunning) {
    Boot();
    std::string twoCategories;
    for (size_t c = 0; c < 2; ++c) {
        for (const auto& gift : ResearchDialogueContent::Categories().at(c)->Items())
            ResearchDialogueMgr::Instance().CollectGift(gift->Id());
    }
    ASSERT_FLOAT_EQ(Researchers().m_CollectionIncomeMultiplier, 1.4f);
    FinishBuilding(BuildingType::ResearchRoom);
    ASSERT_EQ(Researchers().GetPendingResearcherCount(), 2);
    ASSERT_TRUE(Ship().IsShipTransporting());

    const float pay = Researchers().CalculateWorkReward(InterType::Daze, 7.0f, 1.8f);
    EXPECT_NEAR(pay, 0.5f * 2.0f * 7.0f * Researchers().m_IncomeMultiplier * 1.4f * 1.8f, 1e-3f);
    std::map<ResearcherCtrl*, ResearcherState> last;
    int32_t jobs = 0;
    double expected = 0.0;
    const float start = CurrencyMgr::Instance().Coin();
    for (int32_t i = 0; i < static_cast<int32_t>(120.0f / Tick); ++i) {
        runtime->Step(Tick);
        for (ResearcherCtrl* r : Researchers().reasearcherInUseList) {
            const ResearcherState now = r->GetState();
            if (last.count(r) > 0 && last[r] == ResearcherState::Things && now != ResearcherState::Things) {
                jobs += 1;
                expected += static_cast<double>(pay);
                EXPECT_EQ(r->LastFxMoneyText(), ResearcherCtrl::FxMoneyText(pay, false));
            }
            last[r] = now;
        }
    }
    EXPECT_EQ(Researchers().GetResearcherCount(), 2);
    EXPECT_GE(jobs, 10) << "two researchers, 7 s jobs, two minutes";
    EXPECT_NEAR(CurrencyMgr::Instance().Coin() - start, expected, 0.01 * expected);
    EXPECT_FALSE(Ship().IsShipTransporting());

    ChangeWorld();
    EXPECT_EQ(Researchers().GetResearcherCount(), 0);
    EXPECT_FALSE(Researchers().HasMovingResearchers());
    EXPECT_FALSE(Ship().IsShipTransporting());
    EXPECT_FLOAT_EQ(Researchers().m_CollectionIncomeMultiplier, 1.4f);
    const float afterChange = CurrencyMgr::Instance().Coin();
    Frames(static_cast<int32_t>(30.0f / Tick));
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), afterChange) << "nobody works on in the old world";

    Restart();
    EXPECT_EQ(Researchers().GetResearcherCount(), 0);
    EXPECT_FALSE(Ship().IsShipTransporting());
    EXPECT_FLOAT_EQ(Researchers().m_CollectionIncomeMultiplier, 1.4f);
    EXPECT_NEAR(Researchers().CalculateWorkReward(InterType::Daze, 7.0f, 1.8f), pay, 1e-3f);
}

}  // namespace
