#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "construction/MeteoriteLiftView.h"
#include "construction/MeteoriteLvObj.h"
#include "construction/MeteoriteMergeView.h"
#include "construction/MeteoritesCUI.h"
#include "construction/UpGradeMaterial.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "framework/AcNumMgr.h"
#include "framework/ResourceType.h"
#include "tests/construction/ConstructionFixture.h"
#include "workers/WorkerMgr.h"

namespace {

// Frames of a quarter second: every time below is reached exactly.
constexpr float kFrame = 0.25f;

class MeteoriteLiftViewTest : public ConstructionFixture {
protected:
    void SetUp() override {
        Boot();
        WorkerMgr::Instance().SetCanUseViewCount(2);
        Send::SendMsg(SendType::RefreshMeteoriteShow);
    }
    static MeteoriteMgr& Mine() { return MeteoriteMgr::Instance(); }
    static MeteoriteLiftView& Lift() { return *Mine().meteoriteLiftView; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game.Frame(kFrame);
            ++frame;
        }
    }
    // Steps until `done` holds; the frame it first held in (or -1).
    template <class F>
    int FrameWhen(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (done()) return frame;
        }
        return -1;
    }
    static int ShownSlots() {
        int n = 0;
        for (auto& slot : Lift().transOrePos)
            n += slot->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    static bool Shown(const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); }
    static LiftPlatState Platform() { return *Lift().liftPlatCtrl->fsm.ActiveStateId(); }
    int frame = 0;
};

TEST_F(MeteoriteLiftViewTest, TemplateGivesTheLiftItsSlotsSignEffectsAndPanel) {
    MeteoriteLiftView& lift = Lift();
    ASSERT_TRUE(lift.gameObject);
    EXPECT_GE(lift.transOrePos.size(), 63u);
    EXPECT_EQ(lift.meshRenderers.size(), lift.transOrePos.size());
    for (auto& r : lift.meshRenderers)
        EXPECT_TRUE(r) << "every slot draws its ore";
    EXPECT_GE(lift.parFire.size(), 4u);
    EXPECT_FALSE(lift.parSparks.empty());
    ASSERT_TRUE(lift.transDollar);
    EXPECT_FALSE(Shown(lift.transDollar));
    ASSERT_NE(Mine().meteoritesCUI, nullptr);
    EXPECT_TRUE(Mine().meteoritesCUI->txtMoney);
    EXPECT_TRUE(Mine().meteoritesCUI->btnCollect);
    EXPECT_FALSE(Mine().meteoritesCUI->IsActive());
    EXPECT_TRUE(lift.transOreStart);
    EXPECT_TRUE(lift.transOreEnd);
    EXPECT_EQ(lift.State(), MeteoriteLiftState::WaitOre);
    EXPECT_EQ(Platform(), LiftPlatState::InitDown);
    EXPECT_FLOAT_EQ(lift.PosY(), lift.liftPlatCtrl->upHigh);
}

// The whole round trip at the base stage, frame by frame.
TEST_F(MeteoriteLiftViewTest, RoundTripFillsNineOresSinksMakesMoneyAndPaysFivefold) {
    Mine().SetState(MeteoriteState::BaseBuild);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    Counter waiting(SendType::MeteoriteLiftWaitCollect);
    Counter flyCoin(SendType::ShowFlyCoin);
    MeteoriteLiftView& lift = Lift();

    // The first ore leaves at 2 s and rides the belt for 3 s: it lands in the frame that reaches 5 s.
    Frames(8);
    EXPECT_EQ(lift.OresInFlight(), 1);
    Frames(11);
    EXPECT_TRUE(lift.oreList.empty());
    Frames(1);
    EXPECT_EQ(frame, 20);
    ASSERT_EQ(lift.oreList.size(), 1u);
    EXPECT_EQ(lift.oreList[0], 1) << "every ore is of level 1 below the second extension";
    EXPECT_EQ(lift.OresInFlight(), 1) << "the second left at 4 s";
    EXPECT_EQ(ShownSlots(), 1);

    // Nine ores, one every 2 s: the ninth lands at 21 s and the full platform starts down in that frame.
    const int full = FrameWhen([&] { return lift.State() == MeteoriteLiftState::OreDown; }, 200);
    EXPECT_EQ(full, 84);
    EXPECT_EQ(lift.oreList.size(), 9u);
    EXPECT_EQ(ShownSlots(), 9);
    EXPECT_EQ(Platform(), LiftPlatState::Down);
    EXPECT_EQ(lift.OresInFlight(), 0) << "a full platform launches nothing";

    // 10 s down (the frame it starts in counts, as for every timed lift state): at the bottom the ore turns
    // into money, the slots empty and the money sign shows.
    const int bottom = FrameWhen([&] { return Platform() == LiftPlatState::Wait; }, 100);
    EXPECT_EQ(bottom, 84 + 39);
    EXPECT_FLOAT_EQ(lift.PosY(), lift.liftPlatCtrl->downStart);
    const double money = lift.GetOreMoney();
    EXPECT_GE(money, 1000.0 * 0.95 / 5.0 * FactoryMgr::Instance().GetWorldProgressReward() - 1e-3);
    EXPECT_LE(money, 1000.0 * 1.05 / 5.0 * FactoryMgr::Instance().GetWorldProgressReward() + 1e-3);
    EXPECT_TRUE(lift.oreList.empty());
    EXPECT_EQ(ShownSlots(), 0);
    EXPECT_TRUE(Shown(lift.transDollar));
    EXPECT_FALSE(Mine().meteoritesCUI->IsActive());

    // It comes back up 180 s after it started down (the descent counted), and 10 s later waits on top.
    const int rise = FrameWhen([&] { return Platform() == LiftPlatState::Up; }, 1000);
    EXPECT_EQ(rise, 84 + 719);
    const int top = FrameWhen([&] { return lift.State() == MeteoriteLiftState::WaitCollect; }, 100);
    EXPECT_EQ(top, rise + 39);
    EXPECT_EQ(Platform(), LiftPlatState::WaitDown);
    EXPECT_EQ(waiting.count, 1);
    EXPECT_TRUE(Mine().meteoritesCUI->IsActive());
    EXPECT_EQ(Mine().meteoritesCUI->txtMoney->text(), AcNumMgr::ACNum(money, AcNumCdt::Auto, 3));
    EXPECT_EQ(Mine().GetOreMoney(), money);

    // Waiting for the player: the platform stays up and no ore comes.
    Frames(40);
    EXPECT_EQ(Platform(), LiftPlatState::WaitDown);
    EXPECT_EQ(lift.OresInFlight(), 0);
    EXPECT_EQ(lift.GetOreMoney(), money) << "the money does not depend on how long it waits";

    const float coins = CurrencyMgr::Instance().Coin();
    Mine().CollectMoney(5.0f);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), coins + static_cast<float>(money * 5.0));
    EXPECT_EQ(flyCoin.count, 1);
    EXPECT_EQ(Send::Read<ResourceType>(flyCoin.last, 0, SendType::ShowFlyCoin), ResourceType::Gold);
    EXPECT_EQ(lift.GetOreMoney(), 0.0);
    EXPECT_EQ(lift.State(), MeteoriteLiftState::WaitOre);
    EXPECT_FALSE(Mine().meteoritesCUI->IsActive());
    EXPECT_FALSE(Shown(lift.transDollar));

    // A second collection (a late advert reward) finds nothing to pay.
    Mine().CollectMoney(5.0f);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Coin(), coins + static_cast<float>(money * 5.0));
    EXPECT_EQ(flyCoin.count, 1);

    // The next ore leaves within 2 s.
    const int next = FrameWhen([&] { return lift.OresInFlight() == 1; }, 8);
    EXPECT_NE(next, -1);
}

TEST_F(MeteoriteLiftViewTest, LiftStandsStillUntilTheBaseStageStands) {
    ASSERT_EQ(Mine().State(), MeteoriteState::Show);
    Frames(120);
    EXPECT_EQ(Lift().OresInFlight(), 0);
    EXPECT_TRUE(Lift().oreList.empty());
    EXPECT_EQ(Lift().oreTime, 0.0f);
    EXPECT_EQ(Platform(), LiftPlatState::InitDown);
}

TEST_F(MeteoriteLiftViewTest, CapacityAndOreLevelsFollowTheStage) {
    struct Case {
        MeteoriteState stage;
        int32_t capacity;
        std::vector<std::pair<float, int32_t>> draws;  // (draw, level)
    };
    const std::vector<Case> cases = {
        {MeteoriteState::None, 0, {{0.0f, 1}}},
        {MeteoriteState::Show, 0, {{0.9f, 1}}},
        {MeteoriteState::BaseBuild, 9, {{0.99f, 1}}},
        {MeteoriteState::EX01Build, 18, {{0.0f, 1}, {0.99f, 1}}},
        {MeteoriteState::EX02Build, 27, {{0.49f, 1}, {0.5f, 2}, {0.99f, 2}}},
        {MeteoriteState::EX04Build, 45, {{0.49f, 1}, {0.5f, 2}}},
        {MeteoriteState::EX05Build, 54, {{0.29f, 1}, {0.3f, 2}, {0.59f, 2}, {0.6f, 3}}},
        {MeteoriteState::EX06Build, 63, {{0.0f, 1}, {0.99f, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RefEnumName(c.stage));
        Mine().m_State = c.stage;
        EXPECT_EQ(MeteoriteLiftView::Capacity(), c.capacity);
        for (const auto& [draw, level] : c.draws)
            EXPECT_EQ(MeteoriteLiftView::OreLevel(draw), level) << "draw " << draw;
    }
}

TEST_F(MeteoriteLiftViewTest, SlotsTakeTheMaterialOfTheirOresLevel) {
    MeteoriteLiftView& lift = Lift();
    lift.oreList = {1, 3, 2, 3};
    lift.RefreshView();
    EXPECT_EQ(ShownSlots(), 4);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        engine::Material* m = lift.meshRenderers[static_cast<size_t>(i)]->sharedMaterial();
        ASSERT_NE(m, nullptr);
        names.push_back(m->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LV0", "LV2", "LV1", "LV2"}));
    EXPECT_EQ(lift.meshRenderers[1]->sharedMaterial(), lift.meshRenderers[3]->sharedMaterial())
        << "each level's material is loaded once";
}

// A world change in the middle of a trip: ores in the air go back to the pool, the platform is back at the
// top with its clocks at zero, and the next world's lift runs from scratch.
TEST_F(MeteoriteLiftViewTest, WorldChangeEmptiesTheLiftAndResetsPlatformAndClocks) {
    Mine().SetState(MeteoriteState::BaseBuild);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    MeteoriteLiftView& lift = Lift();
    Frames(42);  // 10.5 s: three ores landed, two in the air
    ASSERT_EQ(lift.oreList.size(), 3u);
    ASSERT_EQ(lift.OresInFlight(), 2);
    std::vector<engine::GameObject*> flying = {lift.objOreList[0].Get(), lift.objOreList[1].Get()};
    Mine().OnReset();
    EXPECT_EQ(lift.OresInFlight(), 0);
    EXPECT_TRUE(lift.tweenList.empty());
    for (engine::GameObject* ore : flying)
        EXPECT_FALSE(ore->activeSelf()) << "back in the pool";
    EXPECT_TRUE(lift.oreList.empty());
    EXPECT_EQ(ShownSlots(), 0);
    EXPECT_EQ(lift.State(), MeteoriteLiftState::WaitOre);
    EXPECT_EQ(lift.oreTime, 0.0f);
    // The cancelled ores were due at 11 s and 13 s; the fresh ore clock's first ore lands 5 s on.
    Frames(19);
    EXPECT_TRUE(lift.oreList.empty()) << "the cancelled ores never land";
    Frames(1);
    EXPECT_EQ(lift.oreList.size(), 1u);

    // Again, while the full platform is half way down and money from no trip is waiting.
    Mine().OnStart();
    Mine().SetState(MeteoriteState::BaseBuild);
    ASSERT_NE(FrameWhen([&] { return lift.State() == MeteoriteLiftState::OreDown; }, 200), -1);
    Frames(20);
    ASSERT_EQ(Platform(), LiftPlatState::Down);
    ASSERT_LT(lift.PosY(), -20.0f);
    ASSERT_GT(lift.upTime, 0.0f);
    Mine().OnReset();
    EXPECT_EQ(Platform(), LiftPlatState::InitDown);
    EXPECT_FLOAT_EQ(lift.PosY(), lift.liftPlatCtrl->upHigh);
    EXPECT_FLOAT_EQ(lift.transform->localPosition().y, lift.liftPlatCtrl->upHigh);
    EXPECT_EQ(lift.upTime, 0.0f);
    EXPECT_FALSE(lift.canUp);
    EXPECT_EQ(lift.oreTime, 0.0f);
    EXPECT_TRUE(lift.oreList.empty());
    EXPECT_FALSE(Mine().meteoritesCUI->IsActive());

    // The next world's lift: the first ore lands 5 s after it starts, and the trip down takes its full 10 s.
    Mine().OnStart();
    Mine().SetState(MeteoriteState::BaseBuild);
    const int start = frame;
    EXPECT_EQ(FrameWhen([&] { return lift.oreList.size() == 1; }, 40), start + 20);
    const int full = FrameWhen([&] { return lift.State() == MeteoriteLiftState::OreDown; }, 200);
    EXPECT_EQ(full, start + 84);
    EXPECT_EQ(FrameWhen([&] { return Platform() == LiftPlatState::Wait; }, 100), full + 39);
}

// Only the highest shown level of each group stays; the stage views show a stage's pieces when it is built.
TEST_F(MeteoriteLiftViewTest, LevelObjectsKeepOnlyTheHighestShownLevelOfEachGroup) {
    std::map<std::string, MeteoriteLvObj*> byStage;
    for (auto& obj : Mine().meteoriteLvObjs)
        byStage[obj->gameObject()->name()] = obj.Get();
    ASSERT_EQ(byStage.size(), 6u);
    ASSERT_EQ(Mine().metObjDic[MeteoriteUpType::Mini].size(), 3u);
    const auto& minis = Mine().metObjDic[MeteoriteUpType::Mini];
    EXPECT_TRUE(minis[0]->Lv < minis[1]->Lv && minis[1]->Lv < minis[2]->Lv) << "sorted by level";
    for (auto& obj : Mine().meteoriteLvObjs) {
        EXPECT_FALSE(obj->transforms.empty());
        EXPECT_EQ(obj->lvInfos.size(), obj->transforms.size()) << "every piece has its flag";
        EXPECT_FALSE(obj->IsActive()) << "extensions start hidden";
    }
    // Stages 1 (towers, level 1), 2 (brackets, level 1) and 3 (towers, level 2) built.
    for (const char* stage : {"EX01", "EX02", "EX03"})
        byStage[stage]->SetActive(true);
    EXPECT_TRUE(byStage["EX01"]->lvInfos[0]->ShowGrey) << "a first level builds in the construction look";
    EXPECT_FALSE(byStage["EX03"]->lvInfos[0]->ShowGrey);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    EXPECT_FALSE(byStage["EX01"]->IsActive()) << "replaced by the tower's second level";
    EXPECT_TRUE(byStage["EX03"]->IsActive());
    EXPECT_TRUE(byStage["EX02"]->IsActive()) << "the only bracket level shown";
    // A piece drawn off counts as not shown.
    byStage["EX02"]->transforms[0]->gameObject()->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    EXPECT_FALSE(byStage["EX02"]->IsActive());
}

TEST_F(MeteoriteLiftViewTest, MergedModelReplacesFinishedPiecesOnceAndWorldChangeTakesItAway) {
    engine::GameObject* root = engine::GameObject::Create("MergeFixture");
    auto* view = root->AddComponent<MeteoriteMergeView>();
    std::vector<engine::MeshRenderer*> pieces;
    for (const char* name : {"A", "B"}) {
        engine::GameObject* piece = engine::GameObject::Create(name);
        piece->transform()->SetParent(root->transform(), false);
        pieces.push_back(piece->AddComponent<engine::MeshRenderer>());
    }
    engine::GameObject* merged = engine::GameObject::Create("Merged");
    merged->transform()->SetParent(root->transform(), false);
    merged->AddComponent<engine::MeshRenderer>();
    merged->SetActive(false);
    view->goMerge = engine::Ref<engine::GameObject>(merged);
    Mine().meteoriteMergeViews.emplace_back(view);

    // One piece still in the construction look: no merge.
    pieces[1]->SetSharedMaterial(UpGradeMaterial::Instance().matUp());
    ASSERT_NE(UpGradeMaterial::Instance().matUp(), nullptr);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    EXPECT_FALSE(view->isShowMerge);
    EXPECT_EQ(view->meItems.size(), 2u) << "the merged model is not one of its pieces";
    EXPECT_FALSE(merged->activeSelf());

    pieces[1]->SetSharedMaterial(nullptr);
    Send::SendMsg(SendType::RefreshMeteoriteShow);
    EXPECT_TRUE(view->isShowMerge);
    EXPECT_TRUE(merged->activeSelf());
    EXPECT_FALSE(pieces[0]->enabled());
    EXPECT_FALSE(pieces[1]->enabled());

    Mine().OnReset();
    EXPECT_FALSE(view->isShowMerge);
    EXPECT_FALSE(merged->activeSelf());
    EXPECT_FALSE(pieces[0]->enabled()) << "the pieces are left as they are";
}

}  // namespace
