#include "publisher/services/FirebaseRemoteConfigProvider.h"

#include "PublisherFixture.h"
#include "publisher/services/RemoteConfigHub.h"

using namespace Korvel::Bundles::Internal;
using Analytics::FirebaseRemoteConfigProvider;
using Analytics::RemoteConfigHub;
using engine::RemoteConfigService;
using engine::SdkTaskOutcome;
using Op = engine::RemoteConfigService::Operation;
using State = FirebaseRemoteConfigProvider::GlobalFetchState;

namespace {

class RemoteConfigProviderTest : public pubtest::PublisherFixture {
protected:
    // Built together with the test object, which is before SetUp starts the runtime, so its
    // constructor must not depend on running frames.
    std::shared_ptr<FirebaseRemoteConfigProvider> provider_ =
        std::make_shared<FirebaseRemoteConfigProvider>();
    // Both kinds of callback append to this one list as name:result, which makes the order between
    // them visible.
    std::vector<std::string> answers_;

    std::function<void(bool)> Whole(std::string name) {
        return [this, name](bool ok) { answers_.push_back(name + (ok ? ":true" : ":false")); };
    }
    std::function<void(std::optional<std::string>)> Key(std::string name) {
        return [this, name](std::optional<std::string> v) {
            answers_.push_back(name + ":" + v.value_or("none"));
        };
    }
};

// Callers for the whole config are answered first, then those for single keys, grouped by key.
// That is why k3 comes before plan although plan was asked for earlier.
TEST_F(RemoteConfigProviderTest, OneFetchPerRunAnswersWaitersInOrder) {
    RemoteConfigService::SetRemoteValue("ab_config_android_v2", "{\"g\":1}");
    provider_->FetchConfig("ab_config_android_v2", Key("k1"));
    provider_->FetchAllConfigs(Whole("all1"));
    provider_->FetchConfig("ab_config_android_v2", Key("k2"));
    provider_->FetchConfig("kv_quill_plan", Key("plan"));
    provider_->FetchConfig("ab_config_android_v2", Key("k3"));
    provider_->FetchAllConfigs(Whole("all2"));
    EXPECT_EQ(provider_->State(), State::Fetching);
    StepFor(2.0f);
    EXPECT_EQ(provider_->State(), State::Fetched);
    EXPECT_EQ(answers_, (std::vector<std::string>{"all1:true", "all2:true", "k1:{\"g\":1}", "k2:{\"g\":1}",
                                                  "k3:{\"g\":1}", "plan:none"}));
    EXPECT_EQ(RemoteConfigService::CallCount(Op::Fetch), 1);
    EXPECT_EQ(RemoteConfigService::Defaults(), FirebaseRemoteConfigProvider::LocalDefaults());
    // The count of 2 covers the callers waiting for the whole config, not the four waiting for
    // keys.
    EXPECT_TRUE(log_.Contains("[RC] 全局 Fetch 完成: 成功, 待回调数量: 2"));

    answers_.clear();
    // No frame is stepped after these two calls, so the answers must already be there when they
    // are read.
    provider_->FetchAllConfigs(Whole("later"));
    provider_->FetchConfig("ab_config_android", Key("default"));
    EXPECT_EQ(answers_[0], "later:true");
    EXPECT_EQ(answers_[1].rfind("default:{\r\n  \"default_config\"", 0), 0u) << "the registered default";
    EXPECT_EQ(RemoteConfigService::CallCount(Op::Fetch), 1) << "never fetched twice in a run";

    // Starts as true so that the false below proves the call wrote it. The call itself still
    // returns true for a key without a remote value.
    bool hasRemote = true;
    EXPECT_TRUE(provider_->TryGetHasRemoteValue("kv_quill_plan", hasRemote));
    EXPECT_FALSE(hasRemote);
    EXPECT_FALSE(provider_->HasConfig("kv_quill_plan"));
}

TEST_F(RemoteConfigProviderTest, AFailedFetchIsFinalAndLaterRequestsAreAnsweredAtOnce) {
    RemoteConfigService::Queue(Op::Fetch,
                               SdkTaskOutcome::Faults(engine::SdkError::Make("FetchException", "offline")));
    provider_->FetchAllConfigs(Whole("a"));
    provider_->FetchConfig("k", Key("k"));
    StepFor(2.0f);
    EXPECT_EQ(answers_, (std::vector<std::string>{"a:false", "k:none"}));
    EXPECT_TRUE(log_.Contains("[RC] FetchAsync 失败: FetchException: offline", engine::LogType::Error));

    answers_.clear();
    provider_->FetchAllConfigs(Whole("b"));
    provider_->FetchConfig("k", Key("k"));
    EXPECT_EQ(answers_, (std::vector<std::string>{"b:false", "k:none"}));
    // The failure is kept as the result of the run: the second round of requests starts no new
    // fetch.
    EXPECT_EQ(RemoteConfigService::CallCount(Op::Fetch), 1);
    EXPECT_FALSE(provider_->GetConfig("k"));
}

TEST_F(RemoteConfigProviderTest, AFetchThatNeverAnswersFailsAtThePollLimitBeforeTheWatchdog) {
    RemoteConfigService::Queue(Op::Fetch, SdkTaskOutcome::NeverSettles());
    provider_->FetchAllConfigs(Whole("a"));
    // 39 s is just inside the 40 s poll limit and the 3 s that follow take it past, so the two
    // checks bracket the limit.
    StepFor(39.0f, 0.05f);
    EXPECT_EQ(provider_->State(), State::Fetching);
    StepFor(3.0f, 0.05f);
    EXPECT_EQ(provider_->State(), State::Failed);
    EXPECT_EQ(answers_, std::vector<std::string>{"a:false"});
    EXPECT_TRUE(log_.Contains("[RC] FetchAsync 轮询超时 (40s)", engine::LogType::Warning));
    StepFor(10.0f, 0.1f);
    EXPECT_FALSE(log_.Contains("[RC] 全局保护超时触发")) << "the watchdog was stopped by the completion";
}

// Activation after a good fetch that never answers fails the fetch at its 10 s limit.
TEST_F(RemoteConfigProviderTest, ActivationThatHangsFailsTheFetchAtItsLimit) {
    RemoteConfigService::Queue(Op::Activate, SdkTaskOutcome::NeverSettles());
    provider_->FetchAllConfigs(Whole("a"));
    // 9 s and then 11 s bracket the 10 s limit. The fetch before it succeeds, yet the run still
    // ends as Failed, because values count only once activated.
    StepFor(9.0f, 0.05f);
    EXPECT_EQ(provider_->State(), State::Fetching);
    StepFor(2.0f, 0.05f);
    EXPECT_EQ(provider_->State(), State::Failed);
    EXPECT_EQ(answers_, std::vector<std::string>{"a:false"});
    EXPECT_TRUE(log_.Contains("[RC] ActivateAsync 轮询超时 (10s)", engine::LogType::Warning));
}

TEST_F(RemoteConfigProviderTest, ActivationFaultFailsTheFetchWithItsError) {
    RemoteConfigService::Queue(Op::Activate,
                               SdkTaskOutcome::Faults(engine::SdkError::Make("ActivateException", "busy")));
    provider_->FetchAllConfigs(Whole("a"));
    StepFor(2.0f);
    EXPECT_EQ(answers_, std::vector<std::string>{"a:false"});
    EXPECT_TRUE(log_.Contains("[RC] ActivateAsync 失败: ActivateException: busy", engine::LogType::Error));
}

// The two waits run one after the other, so nothing is fetched at 19 s and one fetch has gone out
// by 21 s. Running out of time here only logs a warning; the fetch still succeeds and answers
// true.
TEST_F(RemoteConfigProviderTest, HangingSettingsAndDefaultsEachDelayTheFetchUpTo10Seconds) {
    RemoteConfigService::Queue(Op::Settings, SdkTaskOutcome::NeverSettles());
    RemoteConfigService::Queue(Op::Defaults, SdkTaskOutcome::NeverSettles());
    provider_->FetchAllConfigs(Whole("a"));
    StepFor(19.0f, 0.05f);
    EXPECT_EQ(RemoteConfigService::CallCount(Op::Fetch), 0);
    StepFor(2.0f, 0.05f);
    EXPECT_EQ(RemoteConfigService::CallCount(Op::Fetch), 1);
    EXPECT_TRUE(log_.Contains("[RC] 等待 SDK 设置超时 (10s)，继续 Fetch", engine::LogType::Warning));
    EXPECT_TRUE(log_.Contains("[RC] 等待默认配置超时 (10s)，继续 Fetch", engine::LogType::Warning));
    StepFor(1.0f);
    EXPECT_EQ(answers_, std::vector<std::string>{"a:true"});
}

TEST_F(RemoteConfigProviderTest, ClearAllCacheAnswersItsWaitersWithNone) {
    RemoteConfigService::Queue(Op::Fetch, SdkTaskOutcome::NeverSettles());
    provider_->FetchAllConfigs(Whole("a"));
    provider_->FetchConfig("k", Key("k"));
    // A few frames let the fetch get under way, so the clear meets one in progress.
    Step(0.1f, 3);
    provider_->ClearAllCache();
    EXPECT_EQ(answers_, (std::vector<std::string>{"a:false", "k:none"}));
    EXPECT_EQ(provider_->State(), State::NotFetched);
    // 50 s goes beyond the 40 s poll limit. If the abandoned fetch still reported its timeout, a
    // third answer would show up.
    StepFor(50.0f, 0.5f);
    EXPECT_EQ(answers_.size(), 2u) << "the abandoned fetch ends quietly";
}

TEST_F(RemoteConfigProviderTest, ErrorTextOfFailedTasks) {
    using engine::SdkError;
    auto inner = SdkError::Make("IOException", "reset");
    auto withInner = std::make_shared<SdkError>(*SdkError::Make("FetchException", "failed"));
    withInner->inner = inner;
    auto aggregate = std::make_shared<SdkError>();
    aggregate->isAggregate = true;
    // The null in the middle keeps its place in the text as "null exception", and an error code is
    // printed only for the entry that was given one.
    aggregate->errors = {SdkError::Make("A", "one"), nullptr, SdkError::Make("B", "two", 7)};
    EXPECT_EQ(FirebaseRemoteConfigProvider::DescribeError(nullptr), "Unknown error");
    EXPECT_EQ(FirebaseRemoteConfigProvider::DescribeError(withInner),
              "FetchException: failed [Inner: IOException: reset]");
    EXPECT_EQ(FirebaseRemoteConfigProvider::DescribeError(
                  SdkError::Make("RemoteConfigException", "throttled", 8002)),
              "RemoteConfigException (ErrorCode: 8002): throttled");
    EXPECT_EQ(FirebaseRemoteConfigProvider::DescribeError(aggregate),
              "A: one; null exception; B (ErrorCode: 7): two");
}

TEST_F(RemoteConfigProviderTest, MinimumFetchIntervalTable) {
    struct Case {
        bool abRemote, planActive, devMode;
        int64_t hours;
    };
    // A remote A/B setup gives 12 hours even in dev mode (true, false, true). Without it, an
    // active plan in dev mode gives 0, and the rows outside dev mode give 24.
    for (const Case& c :
         {Case{false, false, false, 24}, Case{true, false, false, 12}, Case{true, true, false, 12},
          Case{false, true, false, 24}, Case{false, true, true, 0}, Case{true, false, true, 12}}) {
        EXPECT_EQ(RemoteConfigHub::ResolveFetchIntervalHours(c.abRemote, c.planActive, c.devMode), c.hours);
    }

    auto s = std::make_shared<SDKBundleSettings>();
    s->enableDevMode = true;
    s->enableAndroidQuill = true;
    s->enableAndroidQuillRewarded = true;
    s->enableAndroidQuillRemote = true;
    // Must come before the first call to Provider, which works out the interval when it creates
    // the shared object. These settings match the row false, true, true and so give 0.
    SDKBundle::SetSDKSettings(s);
    auto shared = RemoteConfigHub::Provider();
    EXPECT_EQ(shared, RemoteConfigHub::Provider()) << "one provider for the run";
    EXPECT_TRUE(log_.Contains("[RC] 共用提供者创建，最小拉取间隔 0h"));
    // A null callback is accepted: the fetch runs with nobody to answer.
    shared->FetchAllConfigs(nullptr);
    StepFor(1.0f);
    ASSERT_TRUE(RemoteConfigService::LastSettings());
    EXPECT_EQ(RemoteConfigService::LastSettings()->minimumFetchIntervalInMilliseconds, 0u);
    // 40000 ms is the same 40 s after which the provider's own polling gives up.
    EXPECT_EQ(RemoteConfigService::LastSettings()->fetchTimeoutInMilliseconds, 40000u);
}

}  // namespace
