// The meteorite worker on the real game: it comes when its offer shows, its advert hires it, it works only
// the meteorite's stage jobs, walks off whenever the meteorite has no work (a trip under way finished
// first) and comes back when a new stage job opens. The offer, the task list and the mine are the game's.
#include <gtest/gtest.h>

#include <string>

#include "construction/CurrencyMgr.h"
#include "construction/FacilityStorageData.h"
#include "construction/FactoryViewMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/TaskMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Send.h"
#include "screens/ADRewardInfo.h"
#include "screens/ADRewardMgr.h"
#include "screens/AdsWindow.h"
#include "tests/workers/WorkerGameFixture.h"
#include "workers/RewardViews.h"

namespace {

using engine::Vector3;


class MeteoriteWorkerTest : public WorkerGameFixture {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(launch->isAllInit);
        // The mine shows with the second worker; then only the meteorite worker serves it.
        Send::SendMsg(SendType::RefreshMeteoriteShow);
        ASSERT_EQ(Mine().State(), MeteoriteState::Show);
        for (auto& w : Workers().itemViewList)
            if (w->State == 1) w->ClearData();
        for (EnumCurrencyType m : {EnumCurrencyType::Alloy, EnumCurrencyType::Chip}) {
            FacilityStorageData* stock = Facilities().GetStorageData(m);
            ASSERT_NE(stock, nullptr);
            stock->SetStorage(60);
            FactoryViewMgr::Instance().GetViewFromEnumCurrencyState(m)->RefreshView();
        }
        CurrencyMgr::Instance().AddCoin(1.0e6f);
    }
    static MeteoriteMgr& Mine() { return MeteoriteMgr::Instance(); }
    static ADRewardInfo& Offer() {
        return *ADRewardMgr::Instance().GetInfo(ADRewardType::ExtraMeteoriteWorker);
    }
    static bool Near(const Vector3& a, const Vector3& b, float d = 0.3f) {
        return Vector3(a.x - b.x, 0.0f, a.z - b.z).magnitude() <= d;
    }
    static bool In(const WorkerView& w, const char* path) { return w.StatePath().rfind(path, 0) == 0; }
    // The offer shows, the character flies to its pose, the player taps it and watches the advert.
    MeteoriteRewardView& ShowAndHire() {
        Offer().Show();
        EXPECT_NE(Workers().rewardMeteorite, nullptr);
        MeteoriteRewardView& m = *Workers().rewardMeteorite;
        EXPECT_TRUE(RunUntil([&] { return In(m, "ADShow/Idle"); }, 40.0f, Frame)) << m.StatePath();
        m.OnClickEvent();
        EXPECT_TRUE(AdsWindow::IsOpenOn(ADRewardType::ExtraMeteoriteWorker));
        AdsWindow::GrantReward();
        return m;
    }
};

TEST_F(MeteoriteWorkerTest, ItFliesToItsPoseItsAdvertHiresItAndItWorksTheStageWithTheRewardBag) {
    BuildingItemData* ordinary = &Part(BuildingUnlockedItem::Cloister_Frame);
    ASSERT_TRUE(Buildings().StartFromBuildList(ordinary));
    ASSERT_TRUE(Mine().BuildMeteorite());
    BuildingItemData* stage = &Part(BuildingUnlockedItem::BaseBuild);
    ASSERT_TRUE(TaskMgr::Instance().HasTask(stage));

    const int32_t workers = Workers().GetWorkerCount();
    Offer().Show();
    ASSERT_NE(Workers().rewardMeteorite, nullptr);
    MeteoriteRewardView& m = *Workers().rewardMeteorite;
    EXPECT_TRUE(m.IsInAD());
    EXPECT_TRUE(Near(m.transform()->position(), Vector3(0.0f, 0.0f, -24.0f)))
        << "enters from its entry point";
    EXPECT_TRUE(Near(m.StartPos, Vector3(5.0f, 0.0f, -10.0f), 0.001f));
    EXPECT_EQ(Workers().GetWorkerCount(), workers) << "not counted as a worker";

    ASSERT_TRUE(RunUntil([&] { return In(m, "ADShow/Idle"); }, 40.0f, Frame)) << m.StatePath();
    EXPECT_TRUE(Near(m.transform()->position(), Vector3(5.0f, 0.0f, -10.0f))) << "waits at its offer point";
    ASSERT_TRUE(m.speakGO);
    EXPECT_TRUE(m.speakGO->activeSelf()) << "the bubble shows while it waits";
    EXPECT_EQ(m.buildData(), nullptr) << "no job before it is hired";

    // The tap opens the advert window only while the offer shows and the character stands in its pose.
    struct Tap {
        ADRewardState offer;
        bool opens;
    };
    for (const Tap t : {Tap{ADRewardState::Ready, false}, Tap{ADRewardState::Show, true}}) {
        Offer().state = t.offer;
        m.OnClickEvent();
        EXPECT_EQ(AdsWindow::IsOpenOn(ADRewardType::ExtraMeteoriteWorker), t.opens)
            << static_cast<int>(t.offer);
    }
    // Watching the advert hires it.
    AdsWindow::GrantReward();
    EXPECT_EQ(Offer().state, ADRewardState::InUse);
    EXPECT_EQ(m.ActiveTopState(), WorkerState::Idle) << m.StatePath();
    EXPECT_FALSE(m.speakGO->activeSelf());
    EXPECT_FALSE(m.IsInAD());

    struct Bag {
        bool fly;
        int32_t capacity;
    };
    for (const Bag b : {Bag{false, 15}, Bag{true, 30}, Bag{false, 15}}) {
        Workers().UseFly(b.fly);
        EXPECT_EQ(m.GetBagCapacity(), b.capacity) << "fly " << b.fly;
    }
    EXPECT_FLOAT_EQ(m.astarProxy->nowSpeed, 1.5f);
    // The manager's boost and the upgrades reach it too, at its own factors.
    struct Upgrade {
        SendType kind;
        float speed;
        int32_t capacity;
        float nowSpeed;
        int32_t bag;
    };
    for (const Upgrade u : {Upgrade{SendType::ApplyWorkerSpeedMul, 2.0f, 0, 3.0f, 15},
                            Upgrade{SendType::ApplyWorkerSpeedMul, 1.0f, 0, 1.5f, 15},
                            Upgrade{SendType::ApplyWorkerCapacityUpgrade, 0.0f, 11, 1.5f, 16},
                            Upgrade{SendType::ApplyWorkerCapacityUpgrade, 0.0f, 10, 1.5f, 15}}) {
        if (u.kind == SendType::ApplyWorkerSpeedMul)
            Send::SendMsg(u.kind, u.speed);
        else
            Send::SendMsg(u.kind, u.capacity);
        EXPECT_FLOAT_EQ(m.astarProxy->nowSpeed, u.nowSpeed);
        EXPECT_EQ(m.GetBagCapacity(), u.bag);
    }

    ASSERT_TRUE(RunUntil([&] { return m.ActiveTopState() == WorkerState::GetMat; }, 10.0f, Frame))
        << m.StatePath();
    EXPECT_EQ(m.buildData(), static_cast<IBuildData*>(stage)) << "the stage, never the open ordinary job";
    EXPECT_EQ(m.taskDetails().Amount, 15);
    ASSERT_TRUE(RunUntil([&] { return m.ActiveTopState() == WorkerState::PutMat; }, 60.0f, Frame))
        << m.StatePath();
    EXPECT_EQ(m.workerBagProxy->BagNum, 15);
    EXPECT_EQ(ordinary->buildItemData()->BuildDataDic.begin()->second->BuildCount(), 0);
}

TEST_F(MeteoriteWorkerTest, ItLeavesWhenTheMeteoriteHasNoWorkAndComesBackForTheNextStage) {
    ASSERT_TRUE(Mine().BuildMeteorite());
    BuildingItemData* base = &Part(BuildingUnlockedItem::BaseBuild);
    MeteoriteRewardView& m = ShowAndHire();
    ASSERT_EQ(Offer().state, ADRewardState::InUse);

    // It works the base stage to its end; the stage finished, the meteorite has no job and it walks off.
    ASSERT_TRUE(RunUntil([&] { return base->IsMax(); }, 300.0f, Frame)) << m.StatePath();
    runtime->Step(Frame);
    EXPECT_EQ(m.ActiveTopState(), WorkerState::ADMetHide) << m.StatePath();
    EXPECT_EQ(m.buildData(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return In(m, "ADMetHide/Idle"); }, 40.0f, Frame)) << m.StatePath();
    // The entry point lies beyond the walkable ground: it stands where the ground ends toward it.
    const Vector3 exitPos = m.GetNearPos(m.startPos, 0.0f);
    EXPECT_TRUE(Near(m.transform()->position(), exitPos))
        << m.transform()->position().x << "," << m.transform()->position().z << " against " << exitPos.x
        << "," << exitPos.z;
    Run(2.0f, Frame);
    EXPECT_EQ(m.ActiveTopState(), WorkerState::ADMetHide) << "stays while there is no stage job";
    // Away from its pose a tap opens nothing, even were its offer showing.
    Offer().state = ADRewardState::Show;
    m.OnClickEvent();
    EXPECT_FALSE(AdsWindow::IsOpenOn(ADRewardType::ExtraMeteoriteWorker));
    Offer().state = ADRewardState::InUse;

    // The next stage opens: it comes back and, its offer still in use, goes straight to work.
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    ASSERT_EQ(Mine().State(), MeteoriteState::BaseBuild);
    ASSERT_TRUE(Mine().BuildMeteorite());
    runtime->Step(Frame);
    EXPECT_EQ(m.ActiveTopState(), WorkerState::Idle) << m.StatePath();
    ASSERT_TRUE(RunUntil([&] { return m.ActiveTopState() == WorkerState::GetMat; }, 10.0f, Frame))
        << m.StatePath();
    EXPECT_EQ(m.buildData(), static_cast<IBuildData*>(&Part(BuildingUnlockedItem::EX01Build)));
}

TEST_F(MeteoriteWorkerTest, TheMeteoriteStandingCompleteMidFetchSendsItOffOnlyOnceTheFetchHasEnded) {
    ASSERT_TRUE(Mine().BuildMeteorite());
    MeteoriteRewardView& m = ShowAndHire();
    ASSERT_TRUE(RunUntil([&] { return In(m, "GetMat/GetMat/Get") && !m.sequenceGet.empty(); }, 60.0f, Frame))
        << m.StatePath();
    Mine().SetState(MeteoriteState::EX06Build);
    // Each frame until the fetch ends it stays in it; the frame it ends it leaves, the whole load landed.
    int32_t frames = 0;
    while (m.ActiveTopState() == WorkerState::GetMat && frames < 500) {
        runtime->Step(Frame);
        ++frames;
    }
    EXPECT_GT(frames, 1) << "the fetch went on";
    EXPECT_EQ(m.ActiveTopState(), WorkerState::ADMetHide) << m.StatePath();
    EXPECT_EQ(m.workerBagProxy->BagNum, 15) << "the fetch ended with its whole amount";
    EXPECT_EQ(m.buildData(), nullptr) << "its job is given back as it leaves";
    EXPECT_FALSE(TaskMgr::Instance().BoundJobOf(&m));
}

TEST_F(MeteoriteWorkerTest, AWorldChangeClearsItAndTheNextShowingReusesIt) {
    ASSERT_TRUE(Mine().BuildMeteorite());
    Offer().Show();
    ASSERT_NE(Workers().rewardMeteorite, nullptr);
    MeteoriteRewardView* first = Workers().rewardMeteorite.get();
    Run(1.0f, Frame);
    Workers().OnReset();
    EXPECT_EQ(first->State, 0);
    EXPECT_FALSE(first->gameObject->activeSelf());
    Workers().OnStart();
    Offer().Hide();
    Offer().Show();
    EXPECT_EQ(Workers().rewardMeteorite.get(), first) << "the same character, reset";
    EXPECT_EQ(first->State, 1);
    EXPECT_TRUE(first->IsInAD());
    EXPECT_TRUE(first->gameObject->activeSelf());
    EXPECT_EQ(first->workerBagProxy->BagNumMax, 15);
}

}  // namespace
