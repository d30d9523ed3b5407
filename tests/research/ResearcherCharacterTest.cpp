#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/CurrencyMgr.h"
#include "construction/MeteoriteMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/ObjectPool.h"
#include "research/CoinCountView.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearcherAstarProxy.h"
#include "research/ResearcherCtrl.h"
#include "research/ResearcherMgr.h"
#include "research/ResearcherScheduleView.h"
#include "research/ResearcherStateMachine.h"
#include "research/ResearcherView.h"
#include "tests/research/ResearchFixture.h"

namespace {

using engine::Vector3;

constexpr float Tick = 0.25f;

// A booted game whose interaction points are only the ones a test places (ready and on walkable ground).
class ResearcherCharacterTest : public ResearchFixture {
protected:
    static ResearcherMgr& Researchers() { return ResearcherMgr::Instance(); }

    void SetUp() override {
        ResearchFixture::SetUp();
        Boot();
        ResearchInterMgr::Instance().OnReset();
    }
    template <class K>
    K* Point(float interMul, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("point");
        go->transform()->SetPosition(at);
        auto* p = go->AddComponent<K>();
        p->InterMul = interMul;
        p->isCanWalk = true;
        ResearchInterMgr::Instance().AddCtrl(p);
        return p;
    }
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            runtime->Step(Tick);
    }
    // Frames until `done` holds; the game time it took.
    template <class F>
    float RunUntil(F done, int32_t maxFrames = 400) {
        for (int32_t i = 0; i < maxFrames; ++i) {
            if (done()) return static_cast<float>(i) * Tick;
            runtime->Step(Tick);
        }
        ADD_FAILURE() << "did not happen within " << maxFrames << " frames";
        return -1.0f;
    }
};

// Up to fatigue 80 a researcher looks for work; above it for a bed, and with no bed usable for any point.
TEST_F(ResearcherCharacterTest, FatigueDecidesBetweenWorkAndABed) {
    struct Case {
        float fatigue;
        bool bedUsable;
        InterType wanted;
    };
    const std::vector<Case> cases = {
        {0.0f, true, InterType::Computer},
        {80.0f, true, InterType::Computer},
        {80.1f, true, InterType::Bed},
        {80.1f, false, InterType::Computer},
    };
    ComputerCtrl* computer = Point<ComputerCtrl>(1.0f, Vector3(1, 0, 1));
    BedCtrl* bed = Point<BedCtrl>(1.0f, Vector3(2, 0, 1));
    ResearcherCtrl* james = Researchers().CreateResearcherAtPosition(Vector3(0, 0, 0));
    for (const Case& c : cases) {
        for (int32_t seed = 0; seed < 6; ++seed) {  // both the best and the random pick
            engine::Random::InitState(seed);
            bed->isInCooldown = !c.bedUsable;
            james->data.Fatigue = c.fatigue;
            ResearchInterCtrl* chosen = james->FindBestInteractionPoint();
            ASSERT_NE(chosen, nullptr) << c.fatigue;
            EXPECT_EQ(chosen->ctrlType(), c.wanted) << "fatigue " << c.fatigue << " seed " << seed;
        }
    }
    EXPECT_NE(computer, nullptr);
}

// The point score: multiplier first (a 1.5 point beats a bed of 1.0), then the kind, then the distance from
// where the researcher's model stands now (not from the object's root, which stays where it was placed).
TEST_F(ResearcherCharacterTest, TheBestPointCountsMultiplierKindThenDistanceFromTheResearcher) {
    ResearcherCtrl* james = Researchers().CreateResearcherAtPosition(Vector3(0, 0, 0));
    ComputerCtrl* near = Point<ComputerCtrl>(1.0f, Vector3(1, 0, 0));
    ComputerCtrl* far = Point<ComputerCtrl>(1.0f, Vector3(9, 0, 0));
    BedCtrl* bed = Point<BedCtrl>(1.0f, Vector3(0.5f, 0, 0));
    WorkbenchCtrl* bench = Point<WorkbenchCtrl>(1.5f, Vector3(30, 0, 0));
    EXPECT_EQ(james->FindBestInteractionPointFromList({near, far, bed, bench}), bench);
    EXPECT_EQ(james->FindBestInteractionPointFromList({near, far, bed}), bed);  // priority 1 beats 2
    EXPECT_EQ(james->FindBestInteractionPointFromList({far, near}), near);

    james->SetModelPosition(Vector3(8.5f, 0, 0));  // walked over to the far side
    EXPECT_EQ(james->engine::Behaviour::transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(james->FindBestInteractionPointFromList({near, far}), far);
    EXPECT_EQ(james->FindBestInteractionPointFromList({}), nullptr);
}

// With the speed upgrade at 2.0 a computer job takes 10 s of game time and still pays 20 s: at a point of
// 1.5 with the income factor 1.2 that is 0.58 × 2 × 20 × 1.2 × 1.5 = 41.76 coins. Work adds one fatigue
// point and one work-hour second per second.
TEST_F(ResearcherCharacterTest, AComputerJobAtDoubleSpeedTakesTenSecondsAndPaysTwenty) {
    ComputerCtrl* computer = Point<ComputerCtrl>(1.5f, Vector3(1, 0, 1));
    Researchers().SetIncomeMultiplier(1.2f);
    Researchers().SetCollectionIncomeMultiplier(1.0f);
    Researchers().SetWorkSpeedMultiplier(2.0f);
    ResearcherCtrl* james = Researchers().CreateResearcherAtPosition(Vector3(0, 0, 0));
    james->TeleportToInteraction(computer);
    ASSERT_EQ(james->GetState(), ResearcherState::Things);
    EXPECT_EQ(james->ModelPosition(), Vector3(1, 0, 1));
    EXPECT_EQ(computer->user.Get(), james->engine::Behaviour::transform());
    EXPECT_FLOAT_EQ(james->stateMachine->WorkDuration(), 20.0f);

    const float before = CurrencyMgr::Instance().Coin();
    ASSERT_TRUE(james->scheduleView);
    Frames(20);  // 5 s: half the job, and the bar shows it
    EXPECT_TRUE(james->scheduleView->gameObject()->activeSelf());
    EXPECT_NEAR(james->scheduleView->imgSchedule->fillAmount(), 0.5f, 1e-4f);
    const float took = 5.0f + RunUntil([&] { return james->GetState() != ResearcherState::Things; });
    EXPECT_FALSE(james->scheduleView->gameObject()->activeSelf());
    EXPECT_NEAR(took, 10.0f, Tick + 1e-4f);
    EXPECT_NEAR(CurrencyMgr::Instance().Coin() - before, 41.76f, 1e-3f);
    EXPECT_NEAR(james->data.WorkHours, 10.0f, Tick + 1e-4f);
    EXPECT_NEAR(james->data.Fatigue, 10.0f, Tick + 1e-4f);
    EXPECT_EQ(computer->user.Get(), nullptr);
    EXPECT_TRUE(computer->IsInCooldown());
    EXPECT_EQ(james->LastFxMoneyText(), ResearcherCtrl::FxMoneyText(41.76f, false));
    // The pay rises over the researcher for a second and goes back to the pool.
    engine::GameObject* text = engine::GameObject::Find("coinCount(Clone)");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->activeInHierarchy());
    EXPECT_EQ(text->GetComponent<CoinCountView>()->valueTemp, james->LastFxMoneyText());
    Frames(5);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("coinCount(Clone)"), 1u);
}

// A bed rest pays too, resets fatigue when completed, and leaves it when a talk stops it.
TEST_F(ResearcherCharacterTest, ACompletedRestClearsFatigueAndAnInterruptedOneDoesNot) {
    BedCtrl* bed = Point<BedCtrl>(1.0f, Vector3(1, 0, 1));
    ResearcherCtrl* james = Researchers().CreateResearcherAtPosition(Vector3(0, 0, 0));
    james->data.Fatigue = 90.0f;
    james->TeleportToInteraction(bed);
    RunUntil([&] { return james->GetState() != ResearcherState::Things; });
    EXPECT_FLOAT_EQ(james->data.Fatigue, 0.0f);
    EXPECT_FLOAT_EQ(james->data.WorkHours, 0.0f);  // rest is no work

    bed->isInCooldown = false;
    james->data.Fatigue = 90.0f;
    james->TeleportToInteraction(bed);
    Frames(4);
    const float before = CurrencyMgr::Instance().Coin();
    james->PauseForDialogue();
    EXPECT_EQ(james->GetState(), ResearcherState::DialogueLocked);
    EXPECT_FLOAT_EQ(james->data.Fatigue, 90.0f);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), before);  // no pay
    EXPECT_TRUE(bed->IsInCooldown());
    Frames(8);
    EXPECT_EQ(james->GetState(), ResearcherState::DialogueLocked);  // held until the talk lets it go
    james->ResumeAfterDialogue();
    EXPECT_EQ(james->GetState(), ResearcherState::Idle);
}

// An idle researcher searches on its first step, reserves the point, walks there over the graph and uses it.
TEST_F(ResearcherCharacterTest, AnIdleResearcherWalksToThePointItChoseAndWorksThere) {
    ResearcherCtrl* james = Researchers().CreateResearcherAtPosition(Vector3(0, 0, 0));
    Frames(1);
    EXPECT_EQ(james->GetState(), ResearcherState::Idle);  // nothing to do
    ComputerCtrl* computer = Point<ComputerCtrl>(1.0f, Vector3(1.5f, 0, 0));
    Frames(3);
    ASSERT_NE(james->GetState(), ResearcherState::Idle);
    EXPECT_TRUE(computer->pathFinder.Get() != nullptr || computer->user.Get() != nullptr);
    RunUntil([&] { return james->GetState() == ResearcherState::Things; });
    EXPECT_EQ(james->CurrentInterCtrl(), computer);
    EXPECT_LT(Vector3::Distance(james->ModelPosition(), Vector3(1.5f, 0, 0)), 0.5f);
    EXPECT_EQ(computer->pathFinder.Get(), nullptr);  // the reservation ends on arrival
}

// A profile without a model of its own is logged once and shown with the default model; the same id keeps
// its model, another one swaps it.
TEST_F(ResearcherCharacterTest, AProfileWithoutAModelShowsTheDefaultModel) {
    ResearcherView* view = ResearcherView::CreateResearcherView();
    view->SetName("Mary");
    ASSERT_TRUE(view->transModel);
    engine::Transform* mary = view->transModel.Get();
    EXPECT_EQ(mary->gameObject()->name(), "Researchers_F1(Clone)");
    EXPECT_TRUE(view->_animator);
    EXPECT_TRUE(view->transSchedulePoint);
    view->SetName("Mary");
    EXPECT_EQ(view->transModel.Get(), mary);

    view->SetName("Nobody");
    ASSERT_TRUE(view->transModel);
    EXPECT_EQ(view->transModel->gameObject()->name(), std::string(ResearcherView::DefaultModel) + "(Clone)");
    EXPECT_TRUE(log.Contains("no model for profile \"Nobody\""));
    EXPECT_FALSE(mary->gameObject()->activeSelf());  // back in the pool
    view->OnReset();
    EXPECT_FALSE(view->transModel);
    EXPECT_TRUE(view->strName.empty());
}

// Meteorite duty: a researcher whose ID is at most the meteorite's researcher count takes only meteorite
// points while the research runs (staying idle when none is usable); the others keep to the ordinary
// points. A meteorite job pays at three times the highest multiplier.
TEST_F(ResearcherCharacterTest, MeteoriteDutyGoesByIdAndTheRunningResearch) {
    ComputerCtrl* ordinary = Point<ComputerCtrl>(1.0f, Vector3(1, 0, 1));
    engine::GameObject* go = engine::GameObject::Create("meteorite point");
    go->transform()->SetPosition(Vector3(3, 0, 3));
    auto* meteorite = go->AddComponent<WorkbenchCtrl>();
    meteorite->IsMeteorite = true;
    meteorite->isCanWalk = true;
    ResearchInterMgr::Instance().AddCtrl(meteorite);
    ResearcherCtrl* james = Researchers().CreateResearcherAtPosition(Vector3(0, 0, 0));
    struct Case {
        int32_t id;
        MeteoriteState stage;  // its number is the meteorite's researcher count
        bool running;
        bool meteoriteUsable;
        ResearchInterCtrl* wanted;
    };
    const std::vector<Case> cases = {
        {3, MeteoriteState::BaseBuild, true, true, ordinary},  // count 2: not on duty
        {3, MeteoriteState::EX01Build, true, true, meteorite},
        {3, MeteoriteState::EX01Build, false, true, ordinary},  // research not running
        {3, MeteoriteState::EX01Build, true, false, nullptr},   // on duty, nothing usable: idle
        {0, MeteoriteState::Show, true, true, meteorite},       // ID 0 after a world change: always on duty
    };
    MeteoriteMgr& site = MeteoriteMgr::Instance();
    for (const Case& c : cases) {
        james->data.ID = c.id;
        site.m_State = c.stage;
        site.m_meteoriteResearchState =
            c.running ? MeteoriteResearchState::UnderResearch : MeteoriteResearchState::None;
        meteorite->isInCooldown = !c.meteoriteUsable;
        for (int32_t seed = 0; seed < 4; ++seed) {
            engine::Random::InitState(seed);
            EXPECT_EQ(james->FindBestInteractionPoint(), c.wanted) << "id " << c.id << " seed " << seed;
        }
    }
    site.m_meteoriteResearchState = MeteoriteResearchState::None;
    meteorite->isInCooldown = false;
    const float before = CurrencyMgr::Instance().Coin();
    james->TeleportToInteraction(meteorite);
    RunUntil([&] { return james->GetState() != ResearcherState::Things; });
    const float max = ResearchInterMgr::Instance().MaxInterMul;
    EXPECT_NEAR(CurrencyMgr::Instance().Coin() - before,
                Researchers().CalculateWorkReward(InterType::Workbench, 20.0f, max * 3.0f), 1e-3f);
}

}  // namespace
