// The offer characters on the real game: the manager and the extra worker come when their offer shows,
// work while it runs and leave when it ends; the offers are driven through the offer manager's own objects.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "screens/ADRewardInfo.h"
#include "screens/ADRewardMgr.h"
#include "tests/workers/WorkerGameFixture.h"
#include "workers/RewardViews.h"

namespace {

class RewardCharactersTest : public WorkerGameFixture {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(launch->isAllInit);
        // With no workers the loop in ExpectWorkersAt would check nothing and still pass.
        ASSERT_FALSE(Workers().itemViewList.empty());
    }
    static ADRewardInfo& Offer(ADRewardType type) {
        ADRewardInfo* info = ADRewardMgr::Instance().GetInfo(type);
        EXPECT_NE(info, nullptr);
        return *info;
    }
    // A missing proxy or trail counts as not showing, so expecting a trail also demands that both
    // exist.
    static bool TrailShows(WorkerView& w) {
        return w.peopleViewProxy && w.peopleViewProxy->transTrail &&
               w.peopleViewProxy->transTrail->gameObject()->activeSelf();
    }
    // Every ordinary worker walks at `mul` times the upgrade speed, with its trail exactly when boosted.
    static void ExpectWorkersAt(float mul, const char* when) {
        // Checks the manager's multiplier and what reached each worker separately, since either
        // could change without the other.
        EXPECT_FLOAT_EQ(Workers().MoveSpeedMul, mul) << when;
        for (auto& w : Workers().itemViewList) {
            // Only views in state 1 are held to the speed; a cleared view has state 0.
            if (w->State != 1) continue;
            // The speed equals the multiplier itself because the workers' own speed is 1 here: 1 ×
            // 2 gives 2 under the boost.
            EXPECT_FLOAT_EQ(w->astarProxy->nowSpeed, mul) << w->WorkerID << " " << when;
            EXPECT_EQ(TrailShows(*w), mul != 1.0f) << w->WorkerID << " " << when;
        }
    }
};

TEST_F(RewardCharactersTest, TheManagerDoublesWorkerSpeedWithTrailsWhileHiredAndItEndsWithTheOffer) {
    ADRewardInfo& offer = Offer(ADRewardType::Manager);
    offer.Show();
    ASSERT_NE(Workers().rewardManager, nullptr);
    ManagerRewardView& m = *Workers().rewardManager;
    EXPECT_TRUE(m.IsInAD());
    // The manager exists by now, so this shows that it is left out of the worker count.
    EXPECT_EQ(Workers().GetWorkerCount(), static_cast<int32_t>(Workers().itemViewList.size()));
    ASSERT_TRUE(RunUntil([&] { return m.StatePath().find("Idle") != std::string::npos; }, 40.0f))
        << m.StatePath();
    ASSERT_TRUE(m.lightEffect);
    EXPECT_TRUE(m.lightEffect->activeSelf()) << "the aura shows while it waits";
    ExpectWorkersAt(1.0f, "while on offer");

    offer.Use();
    // Using the offer does not boost anyone by itself: the boost arrives with the next step, when
    // the manager is in its work state.
    ExpectWorkersAt(1.0f, "the frame the offer is used");
    runtime->Step(0.02f);
    EXPECT_NE(m.StatePath().find("Work"), std::string::npos) << m.StatePath();
    ExpectWorkersAt(2.0f, "the frame after");
    EXPECT_FALSE(m.lightEffect->activeSelf());
    Run(4.0f);
    ExpectWorkersAt(2.0f, "while it roams");

    offer.Hide();
    // No step runs between hiding the offer and these checks, so both the state change and the end
    // of the boost must happen inside Hide.
    EXPECT_EQ(m.ActiveTopState(), WorkerState::ADHide);
    EXPECT_FALSE(m.IsInAD());
    ExpectWorkersAt(1.0f, "once the offer is hidden");
    Run(2.0f);
    ExpectWorkersAt(1.0f, "after it left");

    // The next showing brings it back into its pose, not a second manager.
    ManagerRewardView* first = Workers().rewardManager.get();
    // `m` refers to the object held by rewardManager, so it stays usable only because the same
    // character is reused.
    offer.Show();
    EXPECT_EQ(Workers().rewardManager.get(), first);
    EXPECT_TRUE(m.IsInAD());
}

TEST_F(RewardCharactersTest, AWorldChangeWhileTheManagerWorksEndsTheBoost) {
    ADRewardInfo& offer = Offer(ADRewardType::Manager);
    offer.Show();
    offer.Use();
    // The boost has to be running before the reset, or the check after it would pass without
    // proving anything.
    ASSERT_TRUE(RunUntil([] { return Workers().MoveSpeedMul == 2.0f; }, 40.0f));
    Workers().OnReset();
    EXPECT_FLOAT_EQ(Workers().MoveSpeedMul, 1.0f);
    EXPECT_EQ(Workers().rewardManager->State, 0);
    // One more step gives a manager that was still working the chance to send its boost again.
    runtime->Step(0.02f);
    EXPECT_FLOAT_EQ(Workers().MoveSpeedMul, 1.0f) << "a cleared manager sends nothing more";
}

TEST_F(RewardCharactersTest, TheExtraWorkerCarriesHalfAgainAndLeavesWhenItsOfferEnds) {
    ADRewardInfo& offer = Offer(ADRewardType::ExtraWorker);
    // Taken before the offer shows, to compare with the count once the extra worker exists.
    const int32_t workers = Workers().GetWorkerCount();
    offer.Show();
    ASSERT_NE(Workers().rewardWorker, nullptr);
    WorkerRewardView& w = *Workers().rewardWorker;
    EXPECT_TRUE(w.IsInAD());
    EXPECT_EQ(Workers().GetWorkerCount(), workers) << "not counted as a worker";

    struct Row {
        bool fly;
        int32_t capacity;
    };
    // Fly mode doubles the bag from 15 to 30; the third row shows that switching it off restores
    // 15.
    for (const Row r : {Row{false, 15}, Row{true, 30}, Row{false, 15}}) {
        Workers().UseFly(r.fly);
        EXPECT_EQ(w.GetBagCapacity(), r.capacity) << "fly " << r.fly;
    }
    EXPECT_FLOAT_EQ(w.astarProxy->nowSpeed, 1.5f);

    ASSERT_TRUE(RunUntil([&] { return w.StatePath().find("Idle") != std::string::npos; }, 40.0f))
        << w.StatePath();
    ASSERT_TRUE(w.speakGO);
    EXPECT_TRUE(w.speakGO->activeSelf()) << "the bubble shows while it waits";

    offer.Use();
    // Unlike the manager's boost, this takes effect within Use, with no step in between.
    EXPECT_EQ(w.ActiveTopState(), WorkerState::Idle) << "hired: the worker cycle starts";
    EXPECT_FALSE(w.speakGO->activeSelf());
    EXPECT_FALSE(w.IsInAD());
    Run(1.0f);
    EXPECT_NE(w.ActiveTopState(), WorkerState::ADHide) << "works while the offer runs";

    // The manager's boost reaches the extra worker too: 1.5 × 2.
    Send::SendMsg(SendType::ApplyWorkerSpeedMul, 2.0f);
    EXPECT_FLOAT_EQ(w.astarProxy->nowSpeed, 3.0f);
    // A new multiplier replaces the old one instead of adding to it: 1.5 × 1 gives 1.5 again, not
    // 3 × 1.
    Send::SendMsg(SendType::ApplyWorkerSpeedMul, 1.0f);
    EXPECT_FLOAT_EQ(w.astarProxy->nowSpeed, 1.5f);

    offer.Hide();
    // Hiding sets only this request at once; the state is awaited below because the worker may
    // first have to finish what it is doing.
    EXPECT_TRUE(w.useADHide);
    ASSERT_TRUE(RunUntil([&] { return w.ActiveTopState() == WorkerState::ADHide; }, 60.0f)) << w.StatePath();
    EXPECT_EQ(w.buildData(), nullptr) << "its job is given back as it leaves";

    // Shown again: the same character returns to its pose.
    offer.Show();
    EXPECT_EQ(Workers().rewardWorker.get(), &w);
    EXPECT_TRUE(w.IsInAD());
    // The request to leave has to be withdrawn when the offer shows again.
    EXPECT_FALSE(w.useADHide);
}

TEST_F(RewardCharactersTest, ATapOpensTheOfferOnlyWhileItShowsAndTheCharacterIsInItsPose) {
    ADRewardInfo& offer = Offer(ADRewardType::Manager);
    offer.Show();
    ManagerRewardView& m = *Workers().rewardManager;
    ASSERT_TRUE(RunUntil([&] { return m.StatePath().find("Idle") != std::string::npos; }, 40.0f));
    int32_t pops = 0;
    // Uses the pop sound as the sign that a tap was accepted; other sounds, and arguments that do
    // not read as a SoundType, are not counted.
    struct Counter {
        int32_t* n;
        void On(const MsgArgs& args) {
            auto sound = Send::Read<SoundType>(args, 0, SendType::PlaySound);
            if (sound && *sound == SoundType::Pop) ++*n;
        }
    } counter{&pops};
    // Registered only after the last ASSERT, so the test cannot return early and skip the
    // unregistering at its end.
    Send::RegisterMsg(SendType::PlaySound, {&counter, &Counter::On});
    m.OnClickEvent();
    EXPECT_EQ(pops, 1) << "on offer and in its pose";
    offer.Use();
    offer.Hide();
    m.OnClickEvent();
    EXPECT_EQ(pops, 1) << "the offer no longer shows";
    // The receiver is a local object, so it must be taken off the list before it goes out of
    // scope, or a later sound would call into a dead object.
    Send::UnregisterAll(&counter);
}

}  // namespace
