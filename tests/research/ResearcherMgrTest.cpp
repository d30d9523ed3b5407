/*
 * Drives the researcher manager through a booted game and checks head counts, pay, profile order,
 * IDs and resets. The tests finish buildings, place interaction points, write saved values or send
 * messages, then read the result back from the manager singleton. Saved values and the need for
 * researchers take effect at start-up, so those tests prepare the state first and then boot or
 * restart. Game frames are not stepped directly here; random draws are made repeatable by seeding
 * the generator before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/LocalSave.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearcherMgr.h"
#include "research/UpgradeMgr.h"
#include "tests/research/ResearchFixture.h"

namespace {

using engine::Vector3;

class ResearcherMgrTest : public ResearchFixture {
protected:
    static ResearcherMgr& Researchers() { return ResearcherMgr::Instance(); }
    // Keeps the order of the in-use list, so comparing the result with FirstProfiles checks the
    // order of creation as well as who is present.
    static std::vector<std::string> ProfileIds() {
        std::vector<std::string> ids;
        for (const ResearcherCtrl* r : Researchers().reasearcherInUseList)
            ids.push_back(r->data.ProfileId);
        return ids;
    }
    // An n beyond the number of profiles gives the whole list instead of failing, so a caller that
    // depends on the length has to check it separately.
    static std::vector<std::string> FirstProfiles(size_t n) {
        std::vector<std::string> ids;
        for (const auto& p : ResearchDialogueContent::Profiles()) {
            if (ids.size() == n) break;
            ids.push_back(p->ProfileId());
        }
        return ids;
    }
    // Leaves isCanWalk untouched: the tests here place researchers directly at a point or just
    // read its multiplier, so no walk has to succeed.
    ComputerCtrl* Point(float interMul, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("point");
        go->transform()->SetPosition(at);
        auto* p = go->AddComponent<ComputerCtrl>();
        p->InterMul = interMul;
        ResearchInterMgr::Instance().AddCtrl(p);
        return p;
    }
};

// The factor is read before the next building is finished, so the first round samples the world as
// booted. A factor equal to the one just sampled is skipped, which keeps the 300 draws to one
// batch per change.
TEST_F(ResearcherMgrTest, WithoutResearchersThereIsNoIncomeAndVisitorGoldStaysNearAThousandTimesProgress) {
    Boot();
    EXPECT_FALSE(Researchers().HaveResearcher());
    const BuildingType order[] = {BuildingType::Cloister,   BuildingType::Ring_support,
                                  BuildingType::WorkRoom,   BuildingType::MainRoom,
                                  BuildingType::RestRoom_1, BuildingType::GrowRoom_1};
    std::vector<float> factors;
    for (BuildingType next : order) {
        const float factor = FactoryMgr::Instance().GetWorldProgressReward();
        if (factors.empty() || factors.back() != factor) {
            SCOPED_TRACE(factor);
            factors.push_back(factor);
            EXPECT_EQ(Researchers().GetResearcherCount(), 0);  // the ship would bring them
            EXPECT_FLOAT_EQ(Researchers().GetSecondReward(180.0f), 0.0f);
            // Both start outside any expected amount, so the first draw replaces them.
            double low = 1e18, high = 0;
            for (int32_t seed = 0; seed < 300; ++seed) {
                engine::Random::InitState(seed);
                const double gold = Researchers().GetRewardGold();
                low = std::min(low, gold);
                high = std::max(high, gold);
            }
            // The range is 1000 × factor ± 5%: at factor 3 that is 2850 to 3150, and the spread
            // must exceed 240 of the possible 300. The extra 0.001 absorbs rounding at the two
            // ends.
            EXPECT_GE(low, 950.0 * factor - 1e-3);
            EXPECT_LE(high, 1050.0 * factor + 1e-3);
            EXPECT_GT(high - low, 80.0 * factor);  // the draw really varies over the range
        }
        FinishBuilding(next);
    }
    // Six buildings give just two distinct factors in a row. Exact comparison works because 3.0
    // and 1.5 are represented exactly as floats.
    EXPECT_EQ(factors, (std::vector<float>{3.0f, 1.5f}));
}

// Separates the two ways a need is met: start-up fills it at once, while a need that rises during
// play is left pending and only requests the ship.
TEST_F(ResearcherMgrTest, ANeedRisingFromTwoToFiveCreatesNobodyAndLeavesThreeForTheShip) {
    Boot();
    FinishBuilding(BuildingType::Cloister);
    FinishBuilding(BuildingType::WorkRoom);
    ASSERT_EQ(Researchers().GetPortResearcherCount(), 2);
    std::unique_ptr<Counter> count;
    // The counter is built inside the callback so that it belongs to the restarted run; the
    // pointer declared outside keeps it alive for the check after Restart returns.
    Restart([&] { count = std::make_unique<Counter>(SendType::RefreshResearcherCount); });
    EXPECT_EQ(Researchers().GetResearcherCount(), 2);  // start-up brings them at once
    EXPECT_EQ(ProfileIds(), FirstProfiles(2));
    // Two researchers arrive but the count is announced once, not once per researcher.
    EXPECT_EQ(count->count, 1);

    // Created after the restart, so it counts only requests caused by the three completions below.
    Counter ship(SendType::ResearchShipTransportRequest);
    for (BuildingType type : {BuildingType::MainRoom, BuildingType::RestRoom_1, BuildingType::GrowRoom_1})
        FinishBuilding(type);
    EXPECT_EQ(Researchers().GetPortResearcherCount(), 5);
    EXPECT_EQ(Researchers().GetResearcherCount(), 2);
    // Pending is the need minus those present: 5 − 2 = 3.
    EXPECT_EQ(Researchers().GetPendingResearcherCount(), 3);
    EXPECT_GE(ship.count, 3);  // every finished part asks again while researchers are missing

    // A completion that asks for nobody more requests no trip.
    Counter again(SendType::ResearchShipTransportRequest);
    // Three created by hand raise the count from 2 to 5, which equals the need, so the replenish
    // message finds nobody missing.
    Researchers().CreateResearcherAtPosition(Vector3());
    Researchers().CreateResearcherAtPosition(Vector3());
    Researchers().CreateResearcherAtPosition(Vector3());
    Send::SendMsg(SendType::ReplenishResearcherCount);
    EXPECT_EQ(again.count, 0);
}

// Pay of one job: factor × 2 × duration × income × collection × point multiplier.
TEST_F(ResearcherMgrTest, JobsPayByKindDurationIncomeAndPoint) {
    Boot();
    struct Case {
        InterType kind;
        float duration;
        float point;
        float income;
        float collection;
        float pay;
    };
    // The base factor of a kind can be read back from its row: the workbench gives 0.62 × 2 × 10 ×
    // 1 × 1.4 × 2 = 34.72, and a kind of None pays 0 whatever the duration.
    const Case cases[] = {
        {InterType::Computer, 20, 1.5f, 1.2f, 1.0f, 41.76f},  // 0.58 × 2 × 20 × 1.2 × 1 × 1.5
        {InterType::Daze, 7, 1.0f, 1.0f, 1.0f, 7.0f},
        {InterType::Workbench, 10, 2.0f, 1.0f, 1.4f, 34.72f},
        {InterType::Bed, 10, 1.0f, 1.0f, 1.0f, 12.0f},
        {InterType::Box, 10, 1.0f, 1.0f, 1.0f, 10.4f},
        {InterType::Cabinet, 10, 1.0f, 1.0f, 1.0f, 10.8f},
        {InterType::Battery, 10, 1.0f, 1.0f, 1.0f, 11.2f},
        {InterType::PlantCultivation, 10, 1.0f, 1.0f, 1.0f, 12.0f},
        {InterType::None, 10, 1.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.kind)));
        // Income arrives by message and the collection bonus by setter. Both replace the previous
        // value: the Daze row would pay 8.4 instead of 7 if the 1.2 of the row before it still
        // counted.
        Send::SendMsg(SendType::ApplyResearcherIncomeUpgrade, c.income);
        Researchers().SetCollectionIncomeMultiplier(c.collection);
        EXPECT_NEAR(Researchers().CalculateWorkReward(c.kind, c.duration, c.point), c.pay, 1e-4f);
        EXPECT_FLOAT_EQ(Researchers().GetIncomeMultiplier(), c.income * c.collection);
    }
    EXPECT_FALSE(Researchers().HasAdReward());
    EXPECT_FLOAT_EQ(Researchers().GetCurrentRewardMultiplier(), 1.0f);
}

TEST_F(ResearcherMgrTest, TheTalkRewardIsThreeDazeJobsAtTheBestDazeSpot) {
    Boot();
    // No spot and no point: the world's multiplier (1 before anything is built).
    EXPECT_FLOAT_EQ(Researchers().GetBestDazeInterMul(), 1.0f);
    // 0.5 × 2 × 7 × 1 × 3 = 21 coins; with the 1.6 spot further down it becomes 33.6.
    EXPECT_FLOAT_EQ(Researchers().CalculateDialogueReward(), 0.5f * 2 * 7 * 1.0f * 3);
    Point(2.5f, Vector3(1, 0, 0));  // the highest multiplier registered, when there is no daze spot
    EXPECT_FLOAT_EQ(Researchers().GetBestDazeInterMul(), 2.5f);
    for (float mul : {1.3f, 1.6f, 1.6f}) {
        engine::GameObject* go = engine::GameObject::Create("spot");
        // The object stays inactive while the component is added and its multiplier assigned, so
        // the spot registers with InterMul already set.
        go->SetActive(false);
        go->AddComponent<DazeCtrl>()->InterMul = mul;
        go->SetActive(true);  // registers itself
    }
    // Daze spots take precedence once they exist: 1.6 is returned although the computer with 2.5
    // is still registered. The repeated 1.6 covers a tie for the best.
    EXPECT_FLOAT_EQ(Researchers().GetBestDazeInterMul(), 1.6f);
    EXPECT_NEAR(Researchers().CalculateDialogueReward(), 0.5f * 2 * 7 * 1.6f * 3, 1e-4f);
}

TEST_F(ResearcherMgrTest, UpgradeMessagesWithoutAFloatChangeNothing) {
    Boot();
    Researchers().CreateResearcherAtPosition(Vector3());
    // Values other than 1 make both failures visible below: a bad message that is converted to 2
    // and one that resets the factor to 1.
    Send::SendMsg(SendType::ApplyResearcherIncomeUpgrade, 1.5f);
    Send::SendMsg(SendType::ApplyResearcherSpeedUpgrade, 1.25f);
    // No arguments, an int, a string and a double: numeric types are not converted, so a sender
    // has to pass a real float.
    for (const MsgArgs& bad : {MsgArgs{}, MsgArgs{engine::Arg(2)}, MsgArgs{engine::Arg(std::string("2"))},
                               MsgArgs{engine::Arg(2.0)}}) {
        Send::SendMsg(SendType::ApplyResearcherIncomeUpgrade, bad);
        Send::SendMsg(SendType::ApplyResearcherSpeedUpgrade, bad);
    }
    EXPECT_FLOAT_EQ(Researchers().m_IncomeMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(Researchers().GetWorkSpeedMultiplier(), 1.25f);
    // The researcher was created before the speed message, so this shows that an upgrade also
    // reaches those already at work.
    EXPECT_FLOAT_EQ(Researchers().reasearcherInUseList.at(0)->data.Efficiency, 1.25f);
}

TEST_F(ResearcherMgrTest, TheUpgradeLevelsReachTheResearchersAtStartUp) {
    // Saved before Boot because start-up is when the levels are turned into multipliers. Income
    // level 3 means 1.3, and speed level 2 means 1.07.
    LocalSave::SetInt("UPGRADE_KEY_ResearcherIncome_LEVEL", 3);
    LocalSave::SetInt("UPGRADE_KEY_ResearcherSpeed_LEVEL", 2);
    Boot();
    EXPECT_FLOAT_EQ(Researchers().m_IncomeMultiplier, 1.3f);
    EXPECT_FLOAT_EQ(Researchers().GetWorkSpeedMultiplier(), 1.07f);
}

TEST_F(ResearcherMgrTest, IdsRunOneToEightyNineFromAFreshManagerAndFromZeroAfterAWorldChange) {
    Boot();
    const ResearcherDialogueProfile& profile = *ResearchDialogueContent::Profiles().at(0);
    std::vector<int32_t> ids;
    // Passing the same profile explicitly avoids running out of profiles, so the numbering can be
    // followed past its wrap: the 89th gets 89, the 90th gets 1 again and not 0.
    for (int32_t i = 0; i < 91; ++i)
        ids.push_back(Researchers().CreateResearcherWithProfile(Vector3(), profile)->data.ID);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[88], 89);
    EXPECT_EQ(ids[89], 1);
    EXPECT_EQ(ids[90], 2);

    ChangeWorld();
    ResearcherCtrl* first = Researchers().CreateResearcherAtPosition(Vector3());
    ASSERT_NE(first, nullptr);
    // The world change leaves the counter at 0 where a fresh manager starts at 1, so 0 is a valid
    // ID and must not be read as "none".
    EXPECT_EQ(first->data.ID, 0);
    EXPECT_EQ(Researchers().CreateResearcherAtPosition(Vector3())->data.ID, 1);
}

TEST_F(ResearcherMgrTest, ResearchersTakeTheProfilesInOrderUntilTheyRunOut) {
    Boot();
    // Finishing every building raises the need as far as it goes; the restart then creates that
    // many, capped by the number of profiles.
    for (const BuildingData* building : Buildings().BuildingDataList)
        FinishBuilding(building->config->BuildingType);
    const auto& profiles = ResearchDialogueContent::Profiles();
    const int32_t need = Researchers().GetPortResearcherCount();
    Restart();
    EXPECT_EQ(Researchers().GetResearcherCount(), std::min(need, static_cast<int32_t>(profiles.size())));
    // Creation returns null once the profiles are used up, which ends the loop. The assertion
    // inside stops the test if that never happens.
    while (Researchers().CreateResearcherAtPosition(Vector3()) != nullptr) {
        ASSERT_LE(Researchers().GetResearcherCount(), static_cast<int32_t>(profiles.size()));
    }
    EXPECT_EQ(Researchers().GetResearcherCount(), static_cast<int32_t>(profiles.size()));
    EXPECT_EQ(ProfileIds(), FirstProfiles(profiles.size()));
    // Each researcher carries its profile's names.
    for (size_t i = 0; i < profiles.size(); ++i) {
        const ResearcherData& data = Researchers().reasearcherInUseList[i]->data;
        EXPECT_EQ(data.Name, profiles[i]->DisplayName());
        EXPECT_EQ(data.JobTitleCN, profiles[i]->JobTitleCN());
        EXPECT_EQ(data.AvatarSpriteName, profiles[i]->AvatarSpriteName());
        EXPECT_EQ(data.IsMale, profiles[i]->IsMale());
    }
}

TEST_F(ResearcherMgrTest, StartUpResearchersGoToAUsablePointOrStandInLine) {
    Boot();
    // No point at all: the n-th researcher of this creation stands at (n × 0.5 − 2.76, 0, −1.73).
    Researchers().CreateResearcher();
    // Positions count from zero: 0 × 0.5 − 2.76 = −2.76 for the first and 1 × 0.5 − 2.76 = −2.26
    // for the second.
    Researchers().CreateResearcher();
    ASSERT_EQ(Researchers().GetResearcherCount(), 2);
    EXPECT_EQ(Researchers().reasearcherInUseList[0]->ModelPosition(), Vector3(-2.76f, 0, -1.73f));
    EXPECT_EQ(Researchers().reasearcherInUseList[1]->ModelPosition(), Vector3(-2.26f, 0, -1.73f));
    EXPECT_EQ(Researchers().reasearcherInUseList[1]->CurrentInterCtrl(), nullptr);

    // Only a point that can be used is a candidate; reservations and walkability play no part.
    ComputerCtrl* resting = Point(1.0f, Vector3(5, 0, 5));
    resting->StartCooldown(10.0f);
    ComputerCtrl* taken = Point(1.0f, Vector3(6, 0, 6));
    taken->UsePoint(engine::GameObject::Create("someone")->transform());
    ComputerCtrl* free = Point(1.0f, Vector3(7, 0, 7));
    free->SetPathFinder(engine::GameObject::Create("walker")->transform());
    for (int32_t seed = 0; seed < 5; ++seed) {
        engine::Random::InitState(seed);
        Researchers().CreateResearcher();
        ResearcherCtrl* last = Researchers().reasearcherInUseList.back();
        EXPECT_EQ(last->CurrentInterCtrl(), free) << seed;
        EXPECT_EQ(last->ModelPosition(), Vector3(7, 0, 7)) << seed;
        EXPECT_EQ(free->user.Get(), last->engine::Behaviour::transform()) << "it works there at once";
        // Empties the in-use list so that the next round does not use up further profiles.
        Researchers().OnReset();
        free->user.Reset();  // the points' own reset frees it at a world change
    }
}

TEST_F(ResearcherMgrTest, SecondRewardCountsResearchersAtTheWorldsMultiplier) {
    Boot();
    FinishBuilding(BuildingType::Cloister);
    FinishBuilding(BuildingType::Ring_support);
    FinishBuilding(BuildingType::WorkRoom);
    Restart();
    ASSERT_EQ(Researchers().GetResearcherCount(), 2);
    const float mul = Buildings().GetInterMul();
    ASSERT_FLOAT_EQ(mul, 1.2f);
    // 2 × 60 × 1.2 × 2 = 288, where one of the twos is the number of researchers; with none
    // present the result is 0, as checked in the first test.
    EXPECT_FLOAT_EQ(Researchers().GetSecondReward(60.0f), 2.0f * 60.0f * mul * 2);
    engine::Random::InitState(3);
    const double gold = Researchers().GetRewardGold();
    EXPECT_GE(gold, 1000.0 * 0.95 * FactoryMgr::Instance().GetWorldProgressReward());
    EXPECT_TRUE(Researchers().HaveResearcher());

    // Hours are written directly to have known values; the total is their plain sum, 12.5 + 3 =
    // 15.5.
    Researchers().reasearcherInUseList[0]->data.WorkHours = 12.5f;
    Researchers().reasearcherInUseList[1]->data.WorkHours = 3.0f;
    EXPECT_FLOAT_EQ(Researchers().GetWorkTimes(), 15.5f);
}

// The world change puts every factor back to 1 and sends the upgrade values again; the gift collection's
// bonus belongs to the collection, which the world change keeps, so it holds in the new world too.
TEST_F(ResearcherMgrTest, TheWorldChangeEmptiesTheInstituteButKeepsTheCollectionBonus) {
    Boot();
    std::string tools;
    // Joins the IDs of the whole first category with "|", the separator going before each ID but
    // the first. Owning that category gives the collection bonus of 1.2 once the restart reads it.
    for (const auto& gift : ResearchDialogueContent::Categories().at(0)->Items())
        tools += (tools.empty() ? "" : "|") + gift->Id();
    LocalSave::SetString(ResearchDialogueMgr::CollectedGiftKey, tools);
    LocalSave::SetInt("UPGRADE_KEY_ResearcherIncome_LEVEL", 2);
    Restart();
    EXPECT_FLOAT_EQ(Researchers().m_CollectionIncomeMultiplier, 1.2f);
    EXPECT_FLOAT_EQ(Researchers().m_IncomeMultiplier, 1.15f);
    ResearcherCtrl* kept = Researchers().CreateResearcherAtPosition(Vector3());
    // Set away from 1 so that the reset after the world change can be seen.
    Researchers().SetWorkSpeedMultiplier(1.3f);

    ChangeWorld();
    EXPECT_EQ(Researchers().GetResearcherCount(), 0);
    EXPECT_FALSE(kept->IsActive());
    EXPECT_EQ(Researchers().GetPendingResearcherCount(), 0);
    // With the index back at 0 the next creation takes the first profile again, which is why the
    // last check can expect the same object.
    EXPECT_EQ(Researchers().CurrentProfileIndex(), 0);
    EXPECT_FLOAT_EQ(Researchers().m_IncomeMultiplier, 1.0f);  // the upgrade is back at level 1
    EXPECT_FLOAT_EQ(Researchers().GetWorkSpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(Researchers().m_CollectionIncomeMultiplier, 1.2f);
    // The same profile's researcher object serves again.
    EXPECT_EQ(Researchers().CreateResearcherAtPosition(Vector3()), kept);
}

}  // namespace
