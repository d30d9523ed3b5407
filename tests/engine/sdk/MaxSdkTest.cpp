/*
 * Checks the ad SDK's event order, scripted outcomes and callback threads on a simulated clock.
 * Tests subscribe to a format's events, start loads or shows, and call Advance to let the results
 * come due. Outcomes queued with QueueLoad and QueueShow replace the default ones, so they must be
 * queued before the call they are meant for.
 */
#include "engine/sdk/MaxSdk.h"

#include <gtest/gtest.h>

#include <deque>
#include <thread>

namespace {

class MaxSdkTest : public ::testing::Test {
protected:
    // The SDK is reached through static calls, so its state would carry over from one test to the
    // next without a reset on both sides.
    void SetUp() override { engine::MaxSdk::ResetForTests(); }
    void TearDown() override { engine::MaxSdk::ResetForTests(); }
};

}  // namespace

using engine::MaxAdFormat;
using engine::MaxSdk;

TEST_F(MaxSdkTest, InitialisesAndFillsByDefaultThenWatchesToTheEnd) {
    std::vector<std::string> seen;
    MaxSdk::OnSdkInitializedEvent().Add(
        [&](engine::MaxSdkConfiguration c) { seen.push_back("init:" + c.countryCode); });
    auto& rv = MaxSdk::Rewarded();
    rv.OnAdLoadedEvent.Add([&](std::string u, engine::MaxAdInfoPtr i) {
        seen.push_back("loaded:" + u + ":" + std::to_string(i->revenue));
    });
    rv.OnAdDisplayedEvent.Add([&](std::string, engine::MaxAdInfoPtr) { seen.push_back("displayed"); });
    rv.OnAdRevenuePaidEvent.Add([&](std::string, engine::MaxAdInfoPtr) { seen.push_back("revenue"); });
    rv.OnAdReceivedRewardEvent.Add(
        [&](std::string, engine::MaxReward r, engine::MaxAdInfoPtr) { seen.push_back("reward:" + r.label); });
    rv.OnAdHiddenEvent.Add([&](std::string, engine::MaxAdInfoPtr) { seen.push_back("hidden"); });

    MaxSdk::SetHasUserConsent(true);
    MaxSdk::InitializeSdk();
    // InitializeSdk only starts the work; the SDK counts as initialised once Advance has moved the
    // clock.
    EXPECT_FALSE(MaxSdk::IsInitialized());
    MaxSdk::Advance(0.1);
    EXPECT_TRUE(MaxSdk::IsInitialized());
    MaxSdk::LoadRewardedAd("rv");
    MaxSdk::Advance(0.49);
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("rv"));  // the seeded delay is at least 0.5 s
    // Together with the 0.49 s before, this makes 1.59 s since the load, by which time the default
    // fill has arrived.
    MaxSdk::Advance(1.1);
    EXPECT_TRUE(MaxSdk::IsRewardedAdReady("rv"));
    MaxSdk::ShowRewardedAd("rv", "Gold");
    // Showing uses up the loaded advert, so the unit needs a new load before it can be shown
    // again.
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("rv"));
    // The two steps add up to five seconds, the point by which the default show has given its
    // reward and been hidden.
    MaxSdk::Advance(4.99);
    MaxSdk::Advance(0.01);
    // std::to_string prints six decimals, which is why a revenue of 0.01 appears as 0.010000.
    EXPECT_EQ(seen, (std::vector<std::string>{"init:US", "loaded:rv:0.010000", "displayed", "revenue",
                                              "reward:coins", "hidden"}));
    EXPECT_EQ(MaxSdk::LastShownPlacement(MaxAdFormat::Rewarded), "Gold");
}

TEST_F(MaxSdkTest, ScriptedOutcomes) {
    std::vector<std::string> seen;
    auto& inter = MaxSdk::Interstitial();
    inter.OnAdLoadFailedEvent.Add(
        [&](std::string, engine::MaxErrorInfo e) { seen.push_back("failed:" + std::to_string(e.code)); });
    inter.OnAdLoadedEvent.Add(
        [&](std::string, engine::MaxAdInfoPtr i) { seen.push_back("loaded:" + std::to_string(i->revenue)); });
    inter.OnAdDisplayFailedEvent.Add([&](std::string, engine::MaxErrorInfo e, engine::MaxAdInfoPtr) {
        seen.push_back("displayFailed:" + e.message);
    });
    inter.OnAdHiddenEvent.Add([&](std::string, engine::MaxAdInfoPtr) { seen.push_back("hidden"); });
    // Scripts are taken in the order they were queued: the first load fails with code 204 after
    // two seconds, the second fills at once with a revenue of 0.03.
    MaxSdk::QueueLoad(MaxAdFormat::Interstitial, engine::MaxLoadScript::NotFilled(204, "No Fill", 2.0));
    MaxSdk::QueueLoad(MaxAdFormat::Interstitial, engine::MaxLoadScript::Filled(0.03, 0.0));
    MaxSdk::LoadInterstitial("i");
    MaxSdk::Advance(2.0);
    MaxSdk::LoadInterstitial("i");
    // A zero step moves no time but still delivers results that are already due.
    MaxSdk::Advance(0.0);
    MaxSdk::QueueShow(MaxAdFormat::Interstitial,
                      engine::MaxShowScript::Of(engine::MaxShowScript::Kind::DisplayFail));
    // The failed display still uses up the advert, so the second call finds nothing ready. Each
    // call gives its own failure message, and neither leads to a hidden event.
    MaxSdk::ShowInterstitial("i");
    MaxSdk::ShowInterstitial("i");  // nothing ready any more
    MaxSdk::Advance(0.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed:204", "loaded:0.030000", "displayFailed:display failed",
                                              "displayFailed:ad not ready"}));
}

TEST_F(MaxSdkTest, CallbacksFromTheSdkThreadGoThroughTheExecutor) {
    // The executor only stores the work, so the test decides when it runs. The mutex is there
    // because the SDK may hand work over from its own thread.
    std::deque<std::function<void()>> mainQueue;
    std::mutex mutex;
    MaxSdk::SetMainThreadExecutor([&](std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex);
        mainQueue.push_back(std::move(fn));
    });
    MaxSdk::SetCallbacksOnSdkThread(true);
    MaxSdk::SetRevenueOnSdkThread(true);
    // A default-constructed id stands for no thread, so the comparison with this thread below also
    // proves that the loaded handler ran.
    std::thread::id loadedOn, revenueOn;
    MaxSdk::Rewarded().OnAdLoadedEvent.Add(
        [&](std::string, engine::MaxAdInfoPtr) { loadedOn = std::this_thread::get_id(); });
    MaxSdk::Rewarded().OnAdRevenuePaidEvent.Add(
        [&](std::string, engine::MaxAdInfoPtr) { revenueOn = std::this_thread::get_id(); });
    MaxSdk::QueueLoad(MaxAdFormat::Rewarded, engine::MaxLoadScript::Filled(-2.0, 0.0));
    MaxSdk::LoadRewardedAd("rv");
    MaxSdk::Advance(0);
    ASSERT_EQ(mainQueue.size(), 1u);  // handed over, not yet raised
    // Running the stored function here raises the event on the test's own thread, which is what
    // the next check looks for.
    mainQueue.front()();
    mainQueue.pop_front();
    EXPECT_EQ(loadedOn, std::this_thread::get_id());
    MaxSdk::ShowRewardedAd("rv");
    MaxSdk::Advance(0);
    EXPECT_EQ(revenueOn, MaxSdk::SdkThreadId());  // background delivery skips the executor
}
