// The analytics hub's start and dispatch: what each service receives, in which order, and what the player's
// consent lets through.
#include <algorithm>
#include <thread>

#include "PublisherFixture.h"
#include "engine/native/VideoRevenueNative.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/sdk/MaxSdk.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/services/AgeSignalsMgr.h"
#include "publisher/services/AttributionMgrs.h"
#include "publisher/services/FBMgr.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/KVSDKBundleBehaviour.h"
#include "publisher/services/SDKBundleSettings.h"
#include "publisher/services/TikTokIaaSdkMgr.h"

using namespace Korvel::Bundles::Internal;
using namespace Korvel::Bundles::Internal::Analytics;
using engine::AnalyticsConsentStatus;
using engine::AnalyticsConsentType;
using engine::AnalyticsServiceSdk;
using engine::Arg;
using engine::AttributionSdk;
using engine::ConsentAnswer;
using engine::ConsentSdk;
using engine::ConsentStatus;
using engine::GameAnalyticsSdk;
using engine::SocialEventsSdk;

namespace {

class AnalyticsStartTest : public pubtest::PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        // The services get the ids and keys they need to start, so in these tests a service that
        // stays idle does so for the reason under test.
        settings = std::make_shared<SDKBundleSettings>();
        settings->facebookAppId = "fb-app";
        settings->SingularAPIkey = "singular-key";
        settings->SingularSecretkey = "singular-secret";
        settings->enableAppsFlyerDevKeyOverride = true;
        settings->appsFlyerDevKey = "af-dev-key";
        SDKBundle::SetSDKSettings(settings);
        SDKBundle::SetAppVersion("2.0.1");
        GDPR::ConsentMgr::Instance().Init();  // desktop: consent not required
    }

    // The hub's start, then the dependency check's answer handed to the main thread.
    void Start() {
        // Settings and consent have to be in place by now, because the services read them while
        // starting.
        AnalyticsManager::Initialize(settings, false);
        Settle();
    }
    void Settle() {
        // One round: the service's answer is delivered, then handled on the main thread. Work that
        // asks the service again needs another round.
        AnalyticsServiceSdk::Flush();
        Step();
    }

    static std::vector<std::string> Designs() { return GameAnalyticsSdk::Record().Names("NewDesignEvent"); }
    static std::vector<std::string> ServiceEvents() {
        return AnalyticsServiceSdk::Record().Names("LogEvent");
    }

    // The consent form answers with `form` at the consent step.
    static void AnswerConsent(const ConsentAnswer& form) {
        // Both answers are queued before Init(), which asks for them. The update has to say that
        // consent is required, as that is what leads on to the form and its answer.
        ConsentSdk::QueueUpdateAnswer(ConsentAnswer::With(ConsentStatus::Required));
        ConsentSdk::QueueFormAnswer(form);
        GDPR::ConsentMgr::Instance().Init();
    }

    // The same object is given to the bundle and the hub, so a test can change a field after
    // SetUp() and before Start().
    std::shared_ptr<SDKBundleSettings> settings;
};

// An event has to come out the same whether it is sent at once or cached until game analytics
// starts, so every row runs both ways.
TEST_F(AnalyticsStartTest, CustomEventsBecomeDesignEventIdsAlikeWhetherSentAtOnceOrReplayed) {
    // A map is ordered by key, which fixes the order of the expected ids: x before y.
    const std::map<std::string, Arg> xy{{"x", 1}, {"y", 2}};
    const std::map<std::string, Arg> none;
    struct Case {
        const char* name;
        std::function<void()> track;
        std::vector<std::string> ids;
    };
    // Values are joined to the name with colons and a null is left out, so "a", null and 3 give
    // N:a:3. A dictionary gives one event for each pair, an empty one therefore none, while a
    // missing dictionary still sends the bare name.
    const Case cases[] = {
        {"values with a null",
         [] {
             AnalyticsManager::TrackCustomEvent("N", std::vector<Arg>{Arg(std::string("a")), Arg(), Arg(3)});
         },
         {"N:a:3"}},
        {"no values", [] { AnalyticsManager::TrackCustomEvent("N", std::vector<Arg>{}); }, {"N"}},
        {"a dictionary", [&] { AnalyticsManager::TrackCustomEvent("N", xy); }, {"N:x:1", "N:y:2"}},
        {"an empty dictionary", [&] { AnalyticsManager::TrackCustomEvent("N", none); }, {}},
        {"no dictionary",
         [] {
             // The cast picks the overload that takes a dictionary pointer.
             AnalyticsManager::TrackCustomEvent("N", static_cast<const std::map<std::string, Arg>*>(nullptr));
         },
         {"N"}},
        {"a number and a flag",
         [] {
             AnalyticsManager::TrackCustomEvent("N", std::vector<Arg>{Arg(1.5), Arg(true)});
         },
         {"N:1.5:True"}},
    };
    for (bool cachedFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (cachedFirst ? ", cached" : ", at once"));
            // Clears the events of the previous row, since the whole list is compared below, and
            // puts the hub back to not started.
            AnalyticsManager::ResetForTests();
            if (!cachedFirst) Start();
            c.track();
            if (cachedFirst) {
                EXPECT_TRUE(Designs().empty()) << "nothing reaches game analytics before it started";
                // The start replays the cache, so the ids appear without a second call to track().
                Start();
            }
            EXPECT_EQ(Designs(), c.ids);
        }
    }
}

TEST_F(AnalyticsStartTest, TheCacheIsReplayedOnceInArrivalOrderThenEventsGoStraightThrough) {
    // Held before Initialize(), so everything tracked below arrives before game analytics has
    // started.
    AnalyticsServiceSdk::SetHoldDependencyCheck(true);
    AnalyticsManager::Initialize(settings, false);
    AnalyticsManager::TrackCustomEvent("first", std::vector<Arg>{});
    AnalyticsManager::TrackGameStarted(3, "a", "b", {{"k", Arg(std::string("v"))}}, true);
    AnalyticsManager::TrackGameFinished(false, 3, "a", "b", {}, false);
    AnalyticsManager::TrackCustomEvent("second", std::vector<Arg>{Arg(7)});
    // A full round while the check is held shows that time alone does not empty the cache.
    Settle();
    // One entry for each of the four calls; design and progression events share one cache, which
    // is what keeps their order.
    EXPECT_EQ(AnalyticsManager::CachedGAEventCount(), 4u);
    EXPECT_TRUE(GameAnalyticsSdk::Record().Entries().empty());

    AnalyticsServiceSdk::ReleaseDependencyCheck();
    Step();
    std::vector<std::string> order;
    // The status is added only where an entry has one, so "Start" and "Fail" tell the two
    // progression events apart.
    for (const auto& e : GameAnalyticsSdk::Record().Entries())
        order.push_back(e.call + " " + e.name + (e.Param("status") ? " " + *e.Param("status") : ""));
    // The build version is set before Initialize, and the replay follows in order of arrival. A
    // game finished with `false` becomes "Fail". The blank after "Initialize" stands before its
    // empty name.
    EXPECT_EQ(order, (std::vector<std::string>{"SetBuildAllPlatforms 2.0.1", "Initialize ",
                                               "NewDesignEvent first", "NewProgressionEvent 3 Start",
                                               "NewProgressionEvent 3 Fail", "NewDesignEvent second:7"}));
    auto start = GameAnalyticsSdk::Record().Of("NewProgressionEvent")[0];
    EXPECT_EQ(start.Param("k"), "v");
    EXPECT_EQ(start.Param("mergeFields"), "True");
    EXPECT_EQ(AnalyticsManager::CachedGAEventCount(), 0u);
    EXPECT_TRUE(log_.Contains("开始上传 4 个缓存的 GA 事件"));

    AnalyticsManager::TrackCustomEvent("later", std::vector<Arg>{});
    Step();
    // The three ids together show that the cached events were not sent again along with the new
    // one.
    EXPECT_EQ(Designs(), (std::vector<std::string>{"first", "second:7", "later"})) << "each sent once";
}

// Game analytics does not depend on the service, so it starts even when the check fails; whatever
// needs the remote configuration is left out.
TEST_F(AnalyticsStartTest, AFailedDependencyCheckStillStartsGameAnalyticsWithoutGroupOrPlanFetch) {
    struct Case {
        const char* name;
        bool local;
        std::string build;  // the build version game analytics ends with
    };
    const Case cases[] = {{"default version", false, "2.0.1"}, {"local build configuration", true, "2.0.1b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsManager::ResetForTests();
        log_.Clear();
        settings->enableAutoBuildNumber = !c.local;
        settings->buildNumberConfigSource = BuildNumberConfigSource::Local;
        // The remote plan is switched on so that the missing fetch below is due to the failed
        // check and not to the setting.
        settings->enableAndroidQuillRemote = true;
        if (c.local) AnalyticsManager::SetGABuildNumber("2.0.1b");  // set at start-up from the local suffix
        AnalyticsServiceSdk::SetDependencyStatus(engine::DependencyStatus::UnavailableMissing);
        // The counter may already hold fetches from before, so it is compared with its value just
        // before the start.
        const int32_t fetches =
            engine::RemoteConfigService::CallCount(engine::RemoteConfigService::Operation::Fetch);
        // Tracked before the check answers, so it waits in the queue; the failure must not let it
        // through.
        AnalyticsManager::TrackFireBaseCustomEvent("early", "p", Arg(1));
        Start();
        EXPECT_TRUE(GameAnalyticsSdk::IsInitialized());
        EXPECT_EQ(GameAnalyticsSdk::BuildVersion(), c.build);
        EXPECT_TRUE(log_.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
        EXPECT_TRUE(log_.Contains("Firebase初始化失败，执行降级处理"));
        EXPECT_FALSE(log_.Contains("AB系统")) << "no group is assigned";
        EXPECT_EQ(engine::RemoteConfigService::CallCount(engine::RemoteConfigService::Operation::Fetch),
                  fetches)
            << "no remote tier plan fetch";
        EXPECT_FALSE(FirebaseMgr::Instance().isInit());
        EXPECT_TRUE(ServiceEvents().empty()) << "the service stays idle; its events keep waiting";
        // Consent types are not sent either, because the service never became ready.
        EXPECT_FALSE(AnalyticsServiceSdk::ConsentOf(AnalyticsConsentType::AnalyticsStorage).has_value());
        // The optional holds false rather than being empty, so a failed check differs from one not
        // yet answered.
        EXPECT_EQ(FirebaseMgr::DependencyCheckAvailable(), std::optional<bool>(false));
    }
}

// The build version may depend on the group, so game analytics waits for the group's callback, and
// a callback that reports failure has to release it too.
TEST_F(AnalyticsStartTest, ARemoteBuildConfigurationStartsGameAnalyticsOnlyAfterTheGroupCallback) {
    settings->enableAutoBuildNumber = false;
    settings->buildNumberConfigSource = BuildNumberConfigSource::Remote;
    Start();
    EXPECT_FALSE(GameAnalyticsSdk::IsInitialized()) << "waits for the group";
    StepFor(2.0f);  // the document's fetch (no value: back to default, reported as a failure)
    // The log has to show the group step beginning, then failing, then game analytics starting, in
    // that order.
    EXPECT_LT(LineOf("RemoteConfig已启用，开始初始化AB系统"), LineOf("AB系统初始化失败"));
    EXPECT_LT(LineOf("AB系统初始化失败"), LineOf("Initializing GameAnalytics"));
    EXPECT_TRUE(GameAnalyticsSdk::IsInitialized());
}

TEST_F(AnalyticsStartTest, AServiceStartSendsWhatWasHeldInItsOrderAndStartsTheServicesInTheirs) {
    AnalyticsServiceSdk::SetHoldDependencyCheck(true);
    AnalyticsManager::Initialize(settings, false);
    auto& fb = FirebaseMgr::Instance();
    std::map<std::string, Arg> dict{{"k", Arg(2)}};
    // Events given with a parameter list, a dictionary and a single parameter are held separately.
    // They are sent as single, dictionary, list, which is the reverse of the order of the calls
    // here.
    EXPECT_TRUE(fb.Log_Event("with_params", std::vector<FirebaseMgr::Parameter>{{"p", Arg(1.25)}}));
    EXPECT_TRUE(fb.TrackEvent("with_dict", &dict));
    // A null value is allowed and the event is still accepted. A value without a parameter name is
    // refused, as is an event without a name.
    EXPECT_TRUE(fb.Log_Event("bare", "p", Arg()));
    EXPECT_FALSE(fb.Log_Event("no_param_name", "", Arg(1)));
    EXPECT_FALSE(fb.Log_Event("", "p", Arg(1)));
    fb.SetUserPropertyWhenReady("af_status", std::string(40, 'x'));
    // 38 characters are cut to 36, which is checked after the release.
    fb.SetUserPropertyWhenReady("af_status", std::string(38, 'y'));  // a later value replaces the earlier
    EXPECT_TRUE(ServiceEvents().empty());

    AnalyticsServiceSdk::ReleaseDependencyCheck();
    Step();
    EXPECT_EQ(ServiceEvents(), (std::vector<std::string>{"bare", "with_dict", "with_params"}));
    EXPECT_EQ(AnalyticsServiceSdk::Record().Of("LogEvent")[1].Param("k"), "2");
    EXPECT_EQ(AnalyticsServiceSdk::Record().Of("LogEvent")[2].Param("p"), "1.25");
    EXPECT_EQ(AnalyticsServiceSdk::UserProperty("af_status"), std::string(36, 'y'));

    std::vector<size_t> lines;
    const auto messages = log_.Messages();
    for (const char* line :
         {"Initializing FirebaseMgr", "Initializing Facebook", "Initializing Singular",
          "Initializing attribution SDKs", "Initializing Firebase", "Initializing GameAnalytics"}) {
        // The whole line is compared, since "Initializing Firebase" is also the beginning of
        // "Initializing FirebaseMgr" and a search for part of the text would find the wrong one.
        const std::string whole = std::string(" KVSDKBundle/KVSDKBundle: ") + line;
        size_t at = std::string::npos;
        // Stops at the first match, so a line logged again later cannot change the order.
        for (size_t i = 0; i < messages.size() && at == std::string::npos; ++i)
            if (messages[i] == whole) at = i;
        lines.push_back(at);
    }
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        // Checked separately, because a missing line has the largest possible index.
        EXPECT_NE(lines[i], std::string::npos) << i;
        EXPECT_LT(lines[i], lines[i + 1]) << i;
    }
    // Consent types come before anything held is sent.
    auto entries = AnalyticsServiceSdk::Record().Entries();
    // The size of the list stands for "not found yet", so only the first entry of each kind is
    // taken.
    size_t consentAt = entries.size(), firstEvent = entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].call == "SetConsent" && consentAt == entries.size()) consentAt = i;
        if (entries[i].call == "LogEvent" && firstEvent == entries.size()) firstEvent = i;
    }
    EXPECT_LT(consentAt, firstEvent);
}

// One decision has to reach every service alike: the four consent types, advertiser tracking and
// both attribution services.
TEST_F(AnalyticsStartTest, ConsentDecidesConsentTypesAdvertiserTrackingAndAttribution) {
    struct Case {
        const char* name;
        std::optional<ConsentAnswer> form;  // none: consent not required
        bool child;
        bool granted;
    };
    // "Measurement only" has the status Obtained and is still denied, so the choices count and not
    // just the status. The last row shows that an acceptance does not count for a confirmed child.
    const Case cases[] = {
        {"not required", std::nullopt, false, true},
        {"accepted", ConsentAnswer::With(ConsentStatus::Obtained), false, true},
        {"declined", ConsentAnswer::Declined(), false, false},
        {"measurement only",
         ConsentAnswer::With(ConsentStatus::Obtained, engine::ConsentChoices{false, true}), false, false},
        {"accepted by a child", ConsentAnswer::With(ConsentStatus::Obtained), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Consent and started services would carry over from the previous row. The settings have
        // to be given again afterwards.
        ResetLayer();
        SDKBundle::SetSDKSettings(settings);
        if (c.form)
            AnswerConsent(*c.form);
        else
            GDPR::ConsentMgr::Instance().Init();
        if (c.child) {
            // The result is placed on the manager directly, without a request. It has to be there
            // before Start(), which reads the consent.
            AgeSignals::AgeSignalsResult child;
            child.ageSignalsStatus = 1;  // shared
            child.ageUpper = 12;
            AgeSignals::AgeSignalsMgr::Instance().CurrentResult = child;
        }
        Start();
        const auto expected = c.granted ? AnalyticsConsentStatus::Granted : AnalyticsConsentStatus::Denied;
        for (auto type : {AnalyticsConsentType::AnalyticsStorage, AnalyticsConsentType::AdStorage,
                          AnalyticsConsentType::AdUserData, AnalyticsConsentType::AdPersonalization})
            EXPECT_EQ(AnalyticsServiceSdk::ConsentOf(type), expected) << engine::EnumName(type);
        EXPECT_EQ(SocialEventsSdk::AdvertiserTrackingEnabled(), c.granted);
        EXPECT_EQ(AttributionSdk::First().IsStarted(), c.granted);
        EXPECT_EQ(AttributionSdk::Second().IsStarted(), c.granted);
        if (c.granted) {
            EXPECT_LT(AttributionSdk::Second().Record().Entries().size(), 2u);
            // First() is the AppsFlyer side, yet Singular has to start before it.
            EXPECT_LT(LineOf("Initializing SingularSDK"), LineOf("Initializing AppsFlyer SDK"));
        }
    }
}

// Covers both directions of a change of mind; neither needs a second start of the hub.
TEST_F(AnalyticsStartTest, ARefusalAfterTheStartDeniesEverywhereAndALaterAcceptanceStartsWhatWaited) {
    AnswerConsent(ConsentAnswer::With(ConsentStatus::Obtained));
    Start();
    ASSERT_EQ(AnalyticsServiceSdk::ConsentOf(AnalyticsConsentType::AdUserData),
              AnalyticsConsentStatus::Granted);
    ASSERT_TRUE(SocialEventsSdk::AdvertiserTrackingEnabled());

    // No Step() follows, so the refusal has to reach the services while the consent answer is
    // being handled.
    AnswerConsent(ConsentAnswer::Declined());
    for (auto type : {AnalyticsConsentType::AnalyticsStorage, AnalyticsConsentType::AdStorage,
                      AnalyticsConsentType::AdUserData, AnalyticsConsentType::AdPersonalization})
        EXPECT_EQ(AnalyticsServiceSdk::ConsentOf(type), AnalyticsConsentStatus::Denied)
            << engine::EnumName(type);
    EXPECT_FALSE(SocialEventsSdk::AdvertiserTrackingEnabled());

    // Declined from the first start on: attribution waits, and starts once the player accepts.
    ResetLayer();
    // The reset gives a run that has never had consent, so attribution was not started earlier by
    // the acceptance above.
    SDKBundle::SetSDKSettings(settings);
    AnswerConsent(ConsentAnswer::Declined());
    Start();
    EXPECT_FALSE(AttributionSdk::First().IsStarted());
    // An attribution event made while consent is refused must not reach the service.
    AnalyticsManager::TrackAppsFlyerCustomEvent("before", {{"k", Arg(1)}});
    EXPECT_EQ(AttributionSdk::First().Record().Count("SendEvent"), 0);
    // The acceptance alone starts the waiting services; Start() is not called again.
    AnswerConsent(ConsentAnswer::With(ConsentStatus::Obtained));
    EXPECT_TRUE(AttributionSdk::First().IsStarted());
    EXPECT_TRUE(AttributionSdk::Second().IsStarted());
    EXPECT_TRUE(SocialEventsSdk::AdvertiserTrackingEnabled());
    EXPECT_EQ(AnalyticsServiceSdk::ConsentOf(AnalyticsConsentType::AdStorage),
              AnalyticsConsentStatus::Granted);
}

TEST_F(AnalyticsStartTest, SocialEventsHeldBeforeTheSdkIsReadyAreCappedAndSentInOrder) {
    // Set before Start(), so the social SDK is asked to start but does not answer until
    // ReleaseInit().
    SocialEventsSdk::SetInitAnswer(SocialEventsSdk::InitAnswer::Held);
    Start();
    auto& fb = FBMgr::Instance();
    // Fills the list of simple events exactly to its limit of 200, and each call reports that its
    // event was taken.
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(fb.LogEvent("e" + std::to_string(i), "", Arg()));
    EXPECT_FALSE(fb.LogEvent("dropped", "", Arg())) << "the 201st is dropped";
    std::map<std::string, Arg> dict{{"k", Arg(1)}};
    EXPECT_TRUE(fb.TrackEvent("complex", &dict)) << "the other list has room of its own";
    AnalyticsManager::TrackFaceBookCustomEvent("", dict);  // an empty name with a dictionary: nothing
    // 200 simple events and one with a dictionary; neither the dropped event nor the one without a
    // name is stored.
    EXPECT_EQ(fb.StoredCountForTests(), 201u);

    // Everything is sent inside this call, simple events first and the dictionary event last.
    SocialEventsSdk::ReleaseInit();
    auto names = SocialEventsSdk::Record().Names("LogAppEvent");
    ASSERT_EQ(names.size(), 201u);
    EXPECT_EQ(names.front(), "e0");
    EXPECT_EQ(names[199], "e199");
    EXPECT_EQ(names.back(), "complex");
    EXPECT_EQ(SocialEventsSdk::Record().Count("ActivateApp"), 1);

    // A resume reports the activation again.
    AnalyticsManager::OnApplicationResume();
    EXPECT_EQ(SocialEventsSdk::Record().Count("ActivateApp"), 2);
}

// Revenue is gathered until it reaches the threshold of the country, then the whole sum is sent as
// one purchase and the gathering begins again at 0.
TEST_F(AnalyticsStartTest, AdvertRevenueBecomesOneSocialRevenueRecordPerCountryThreshold) {
    struct Case {
        const char* country;
        std::vector<double> impressions;
        std::vector<std::string> records;  // amounts sent
        float left;                        // gathered afterwards
    };
    // For US, 0.04 is not enough and 0.06 is sent. Lower-case "us" is not taken as US: 0.012 is
    // enough there, as it is with no country, where 0.008 is not. GB sends at 0.04 after keeping
    // 0.02, and FR keeps its 0.015.
    const Case cases[] = {
        {"US", {0.02, 0.02, 0.02}, {"0.060000"}, 0.0f},
        {"us", {0.006, 0.006}, {"0.012000"}, 0.0f},
        {"", {0.004, 0.004, 0.004}, {"0.012000"}, 0.0f},
        {"GB", {0.02, 0.02}, {"0.040000"}, 0.0f},
        {"FR", {0.015}, {}, 0.015f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        AnalyticsManager::ResetForTests();
        // The gathered sum is in the store, which the hub's reset is not relied on to clear, so it
        // would count towards the next row.
        engine::PlayerPrefs::DeleteKey(FBMgr::PURCHASE_ACCUM_KEY);
        engine::MaxSdk::ResetForTests();
        // Comes after the SDK's reset, so that the reset cannot undo it, and before any revenue is
        // raised.
        engine::MaxSdk::SetCountryCode(c.country);
        Start();
        for (double revenue : c.impressions) {
            auto info = std::make_shared<engine::MaxAdInfo>();
            info->revenue = revenue;
            engine::MaxSdk::RaiseRevenuePaid(engine::MaxAdFormat::Rewarded, "unit", info);
            engine::MaxSdk::Flush();
            Step();
        }
        std::vector<std::string> records;
        for (const auto& e : SocialEventsSdk::Record().Of("LogPurchase")) {
            records.push_back(e.Param("amount").value_or(""));
            EXPECT_EQ(e.Param("currency"), "USD");
        }
        EXPECT_EQ(records, c.records);
        // The sum is stored as a float, so it is compared with a small tolerance.
        EXPECT_NEAR(engine::PlayerPrefs::GetFloat(FBMgr::PURCHASE_ACCUM_KEY), c.left, 1e-6);
        const auto events = SocialEventsSdk::Record().Names("LogAppEvent");
        // Each impression also gives an event of its own, whether or not the threshold is reached.
        EXPECT_EQ(std::count(events.begin(), events.end(), "AdImpression"),
                  static_cast<std::ptrdiff_t>(c.impressions.size()));
    }
    EXPECT_EQ(FBMgr::PurchaseThreshold("JP"), 0.03f);
}

TEST_F(AnalyticsStartTest, PaidImpressionsReachBothAttributionServicesOnlyOnceTheyStarted) {
    // Raises one banner impression and handles it fully, so the counts can be read straight after
    // the call.
    auto paid = [&](const std::string& network) {
        auto info = std::make_shared<engine::MaxAdInfo>();
        info->networkName = network;
        info->adUnitIdentifier = "unit-7";
        info->placement = "shop";
        info->revenue = 0.004;
        engine::MaxSdk::RaiseRevenuePaid(engine::MaxAdFormat::Banner, "unit-7", info);
        engine::MaxSdk::Flush();
        Step();
    };
    AnswerConsent(ConsentAnswer::Declined());
    Start();
    // This impression is lost, not held: after the acceptance the counts are 2, for the two later
    // ones only.
    paid("net");
    EXPECT_EQ(AttributionSdk::First().Record().Count("AdRevenue"), 0) << "not started without consent";
    EXPECT_EQ(AttributionSdk::Second().Record().Count("AdRevenue"), 0);

    AnswerConsent(ConsentAnswer::With(ConsentStatus::Obtained));
    // An empty network name is replaced by the name of the mediation service, so the record always
    // names a network.
    paid("");
    paid("net");
    auto first = AttributionSdk::First().Record().Of("AdRevenue");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Param("network"), "AppLovin") << "an empty network name";
    EXPECT_EQ(first[1].Param("network"), "net");
    EXPECT_EQ(first[0].Param("ad_unit_id"), "unit-7");
    EXPECT_EQ(first[0].Param("placement"), "shop");
    EXPECT_EQ(first[0].Param("country"), "US");
    EXPECT_EQ(first[0].Param("currency"), "USD");
    EXPECT_EQ(AttributionSdk::Second().Record().Count("AdRevenue"), 2);
}

// Media source, status and campaign are taken from the attribution service's answer and set as
// user properties of the analytics service.
TEST_F(AnalyticsStartTest, ConversionDataBecomesTheAnalyticsServicesAttributionProperties) {
    struct Case {
        const char* name;
        const char* json;
        std::map<std::string, std::string> properties;  // name -> value; absent ones must stay unset
    };
    // An organic install gets the media source "organic" even when another is named. The campaign
    // comes from campaign_id or, without it, from af_c_id, where the number 42 becomes text. The
    // 40 characters of the long value are cut to 36. An answer that is not an object sets nothing.
    const Case cases[] = {
        {"organic whatever the media source",
         R"({"af_status":"Organic","media_source":"ads","campaign_id":"c1"})",
         {{"af_status", "Organic"}, {"af_media_source", "organic"}, {"af_campaign_id", "c1"}}},
        {"the campaign from af_c_id",
         R"({"af_status":"Non-organic","media_source":"net","af_c_id":42})",
         {{"af_status", "Non-organic"}, {"af_media_source", "net"}, {"af_campaign_id", "42"}}},
        {"a long value is cut",
         R"({"af_status":"Non-organic","media_source":"0123456789012345678901234567890123456789"})",
         {{"af_status", "Non-organic"}, {"af_media_source", "012345678901234567890123456789012345"}}},
        {"not an object", "[1,2]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsManager::ResetForTests();
        Start();
        AttributionSdk::First().DeliverConversionData(c.json);
        for (const char* property : {"af_status", "af_media_source", "af_campaign_id"}) {
            auto it = c.properties.find(property);
            // A property the answer does not supply has to stay unset, which is not the same as an
            // empty text.
            EXPECT_EQ(AnalyticsServiceSdk::UserProperty(property),
                      it == c.properties.end() ? std::nullopt : std::optional<std::string>(it->second))
                << property;
        }
        // The id of the attribution service is set along with the others, so an unreadable answer
        // leaves it unset as well.
        EXPECT_EQ(AnalyticsServiceSdk::UserProperty("af_id").has_value(), !c.properties.empty());
    }
    EXPECT_TRUE(log_.Contains("Conversion data is not a JSON object, skip attribution user properties."));
}

// The limit is counted in the store for each event name, so neither a restart nor a failed send
// gives a player more sends.
TEST_F(AnalyticsStartTest,
       TheCountedAdvertShowEventsReachTheFirstAttributionServiceFiftyTimesPerInstallation) {
    Start();
    auto& af = AppsFlyerMgr::Instance();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(af.LogEvent("ad_Total_Reward_Showed")) << i;
    EXPECT_FALSE(af.LogEvent("ad_Total_Reward_Showed")) << "the 51st is refused";
    // The refused call is not counted, so the number stays at 50.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KV_AF_EVENT_COUNT_ad_Total_Reward_Showed"), 50);
    EXPECT_TRUE(af.LogEvent("ad_Total_Interstitial_Showed")) << "each event has its own count";
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(af.LogEvent("other")) << "other events are not counted";

    // The new run needs its settings and its consent again before it starts, or the attribution
    // service would not start.
    Restart();
    SDKBundle::SetSDKSettings(settings);
    GDPR::ConsentMgr::Instance().Init();
    Start();
    // Without this check, a refusal below could just as well come from a service that had not
    // started.
    ASSERT_TRUE(AppsFlyerMgr::Instance().IsInitialized());
    EXPECT_FALSE(AppsFlyerMgr::Instance().LogEvent("ad_Total_Reward_Showed"))
        << "the count survives a restart";
    // The refusal comes before the send, so the service sees nothing.
    EXPECT_EQ(AttributionSdk::First().Record().Count("SendEvent"), 0);

    // A failed send still uses up one of the sends.
    AttributionSdk::First().Record().FailCalls("SendEvent", "offline");
    EXPECT_FALSE(AppsFlyerMgr::Instance().LogEvent("ad_Total_Interstitial_Showed"));
    // One send from the first run and the failed one make 2, because an attempt counts whatever
    // its outcome.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KV_AF_EVENT_COUNT_ad_Total_Interstitial_Showed"), 2);
    EXPECT_TRUE(log_.Contains("sendEvent failed: offline"));
}

TEST_F(AnalyticsStartTest, DependencyCheckSubscribersAreAnsweredOnceFromAnyThread) {
    AnalyticsServiceSdk::SetHoldDependencyCheck(true);
    AnalyticsManager::Initialize(settings, false);
    // Atomic, so the count stays right whichever thread an answer arrives on.
    std::atomic<int32_t> answers{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Four threads subscribe 25 times each at the same moment, so a list without
            // protection would lose some of the 100.
            for (int i = 0; i < 25; ++i)
                FirebaseMgr::SubscribeToDependencyCheck([&](bool available) {
                    if (available) ++answers;
                });
        });
    // All subscriptions have to be in before the check is released; otherwise some would be
    // answered as late ones.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(answers.load(), 0);
    AnalyticsServiceSdk::ReleaseDependencyCheck();
    Step();
    EXPECT_EQ(answers.load(), 100) << "no subscription lost, none answered twice";
    FirebaseMgr::SubscribeToDependencyCheck([&](bool available) {
        if (available) ++answers;
    });
    // No Step() is needed here: once the answer is known, the subscriber is called inside the
    // subscription itself.
    EXPECT_EQ(answers.load(), 101) << "a late subscriber is answered at once";
    // The first attribution service registered for the uninstall token and received it.
    Step();
    // The token is a second exchange with the service after the check, so it needs a round of its
    // own.
    AnalyticsServiceSdk::Flush();
    Step();
    EXPECT_EQ(AttributionSdk::First().Record().Names("SetUninstallToken"),
              (std::vector<std::string>{"desktop-token"}));
}

TEST_F(AnalyticsStartTest, AWholeHeadlessStartWithEveryKeyFilledLogsNoKeyOrSecret) {
    // Each value is different, so a failing line shows which setting was written to the log.
    const std::vector<std::string> secrets = {
        "GA-ANDROID-GAME-KEY-1", "GA-ANDROID-SECRET-2", "GA-IOS-GAME-KEY-3",  "GA-IOS-SECRET-4",
        "FB-CLIENT-TOKEN-5",     "MAX-SDK-KEY-6",       "SINGULAR-API-KEY-7", "SINGULAR-SECRET-8",
        "AF-DEV-KEY-9",          "TIKTOK-SECRET-10",    "AD-QUALITY-KEY-11"};
    settings->gameAnalyticsAndroidGameKey = secrets[0];
    settings->gameAnalyticsAndroidSecretKey = secrets[1];
    settings->gameAnalyticsIosGameKey = secrets[2];
    settings->gameAnalyticsIosSecretKey = secrets[3];
    settings->clientToken = secrets[4];
    settings->maxSDKKey = secrets[5];
    settings->SingularAPIkey = secrets[6];
    settings->SingularSecretkey = secrets[7];
    settings->appsFlyerDevKey = secrets[8];
    settings->androidTikTokAppSecret = secrets[9];
    settings->enableAndroidTikTokIaaSdk = true;
    settings->androidTikTokAppId = "video-app";
    settings->androidTikTokTTAppId = "video-platform-app";
    settings->IronSourceAdQualityKey = secrets[10];
    settings->enableDevMode = true;
    SDKBundle::SetSDKSettings(settings);
    engine::GameObject* go = engine::GameObject::Create("KVSDKBundle");
    // The object is inactive while the component is added, so the behaviour does not wake before
    // it has its settings. Activating it then begins the real start.
    go->SetActive(false);
    go->AddComponent<KVSDKBundleBehaviour>()->_Settings = settings;
    go->SetActive(true);
    // The start is a chain in which one answer leads to the next request, so native and service
    // answers are delivered in turn many times.
    for (int i = 0; i < 20; ++i) {
        DeliverNative();
        AnalyticsServiceSdk::Flush();
    }
    StepFor(3.0f);
    // This and the checks that follow are needed because a start that stopped early would write
    // few lines and pass the search for secrets without proving anything.
    ASSERT_EQ(AnalyticsStarts(), 1u);
    ASSERT_TRUE(GameAnalyticsSdk::IsInitialized()) << "the whole start ran";
    ASSERT_TRUE(AttributionSdk::First().IsStarted());
    ASSERT_TRUE(AttributionSdk::Second().IsStarted());
    // The video SDK answers on its own, so its start has to be finished before its state and its
    // log lines are looked at.
    engine::VideoRevenueNative::Flush();
    ASSERT_TRUE(TikTokIaaSdkMgr::Instance().IsInitialized());
    const auto lines = log_.Messages();
    // Guards against an empty or nearly empty log, in which the search below would find nothing
    // either way.
    ASSERT_GT(lines.size(), 20u);
    for (const auto& line : lines)
        for (const auto& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
