// A/B groups from the remote document: buckets, eligibility, weights, what is kept across runs, and the
// build version and exposure a decision leads to.
#include "PublisherFixture.h"
#include "engine/core/Application.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/services/ABManager.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/SDKBundleSettings.h"

using namespace Korvel::Bundles::Internal;
using namespace Korvel::Bundles::Internal::Analytics;
using engine::PlayerPrefs;
using engine::RemoteConfigService;

namespace {

constexpr const char* kKey = "ab_config_android_v2";

class ABGroupsTest : public pubtest::PublisherFixture {
protected:
    // The base fixture is set up first, then Run() makes the first run, so a test that needs only
    // one run can call Decide() at once.
    void SetUp() override {
        PublisherFixture::SetUp();
        Run();
    }
    void TearDown() override {
        // The manager is a singleton and would otherwise carry its group into the next test.
        ABManager::DestroyInstanceForTests();
        PublisherFixture::TearDown();
    }
    // A new run: fresh managers, the device "abc", application version 2.0.1.
    void Run() {
        // The old manager goes first, so the next Instance() call builds one that meets the
        // settings, version and device identifier set below.
        ABManager::DestroyInstanceForTests();
        SDKBundle::SetSDKSettings(std::make_shared<SDKBundleSettings>());
        SDKBundle::SetAppVersion("2.0.1");
        engine::Application::SetDeviceUniqueIdentifier("abc");
    }

    // Decides with `document` as the remote value of `key` (none: no remote value); the completion's flag.
    std::optional<bool> Decide(const std::optional<std::string>& document, const std::string& key = kKey) {
        // Without a document nothing is set and nothing is removed, so a test that wants no remote
        // value passes a key that was never given one.
        if (document) RemoteConfigService::SetRemoteValue(key, *document);
        // Stays empty if the completion is never called, which tells a missing callback apart from
        // one that reports false. The completion writes to this local, so it has to run within the
        // steps below.
        std::optional<bool> result;
        ABManager::Instance().Initialize(key, [&](bool ok) { result = ok; });
        StepFor(2.0f);
        return result;
    }

    // `defaultExtra` is placed right after the ratio and so must begin with a comma. The default
    // parameters p and q are both 1, which lets a test see which values a group overrides.
    static std::string Doc(int ratio, const std::string& groups, const std::string& defaultExtra = "") {
        return R"({"default_config":{"ab_user_ratio":)" + std::to_string(ratio) + defaultExtra +
               R"(,"params":{"p":1,"q":1}},"ab_groups":{)" + groups + "}}";
    }
};

TEST_F(ABGroupsTest, BucketsAreTheDigestsFirstFourBytesAndVersionsCompareByParts) {
    // The four bytes are read with the lowest first: 0x98500190 is 2555380112, and the remainder
    // by 100 is 12.
    EXPECT_EQ(ABManager::GetStableBucket("abc", 100), 12u);  // digest 90 01 50 98 ...
    EXPECT_EQ(ABManager::GetStableBucket("abc_group", 200), 21u);
    // A bucket count of 0 gives bucket 0 instead of a division by zero.
    EXPECT_EQ(ABManager::GetStableBucket("abc", 0), 0u);
    struct Case {
        const char* a;
        const char* b;
        int32_t order;
    };
    // Parts are compared as numbers, so 1.10 is above 1.9. A missing part and one that is not a
    // number both count 0, which makes 1.2 equal 1.2.0 and 2.x.1 equal 2.0.1.
    for (const Case& c : {Case{"1.2", "1.2.0", 0}, Case{"1.10", "1.9", 1}, Case{"1.9", "1.10", -1},
                          Case{"2.x.1", "2.0.1", 0}, Case{"", "0", 0}, Case{"3", "2.99.99", 1}}) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(ABManager::CompareVersion(c.a, c.b), c.order);
    }
}

// Two draws are made for the device "abc": bucket 12 of 100 is held against the ratio, then
// "abc_group" picks a place in the sum of the weights.
TEST_F(ABGroupsTest, ANewPlayerIsDrawnByRatioConditionAndWeight) {
    struct Case {
        const char* name;
        std::string document;
        std::string group;
        bool success;
    };
    // With weights 100 and 100 the place is 21 of 200, inside A's first hundred. Weights of 0 and
    // 100 give 21 of 100, which is B because A takes up no room. A group with no weight can still
    // be drawn, as the ratio 13 row shows. Two weights of 4294967296 would add up to 0 in 32 bits,
    // so the sum has to be wider.
    const Case cases[] = {
        {"equal weights: draw 21 of 200 is the first",
         Doc(100, R"("A":{"ab_weight":100},"B":{"ab_weight":100})"), "A", true},
        {"a weight of 0 is never drawn", Doc(100, R"("A":{"ab_weight":0},"B":{"ab_weight":100})"), "B", true},
        {"a negative weight counts 0", Doc(100, R"("A":{"ab_weight":-500},"B":{"ab_weight":100})"), "B",
         true},
        {"all weights 0", Doc(100, R"("A":{"ab_weight":0},"B":{"ab_weight":0})"), "default", true},
        {"weights beyond 32 bits", Doc(100, R"("A":{"ab_weight":4294967296},"B":{"ab_weight":4294967296})"),
         "A", true},
        {"ratio 0", Doc(0, R"("A":{})"), "default", true},
        {"bucket 12 is not below ratio 12", Doc(12, R"("A":{})"), "default", true},
        {"bucket 12 is below ratio 13", Doc(13, R"("A":{})"), "A", true},
        {"a group outside its version range is not eligible",
         Doc(100, R"("A":{"condition":{"first_app_version":{"min":"3.0"}}},"B":{"ab_weight":1})"), "B", true},
        {"the default condition fails",
         Doc(100, R"("A":{})", R"(,"condition":{"first_app_version":{"max":"1.9"}})"), "default", true},
        {"no groups", Doc(100, ""), "default", true},
        {"unreadable document", "{not json", "default", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The deletion is saved before Restart(), which keeps only what was saved; otherwise the
        // group of the previous row would come back and no draw would be made.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        Restart();  // a new player: nothing saved, a fresh fetch
        Run();
        // The version conditions are held against this value: 2.0.1 is below the minimum 3.0 and
        // above the maximum 1.9.
        SDKBundle::SetFirstAppVersion("2.0.1");
        EXPECT_EQ(Decide(c.document), std::optional<bool>(c.success));
        EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), c.group);
        // "default" is saved like any other group, even after an unreadable document, so it counts
        // as a decision in later runs.
        EXPECT_EQ(PlayerPrefs::GetString(ABManager::KEY_AB_GROUP), c.group) << "saved";
    }
}

TEST_F(ABGroupsTest, NoDocumentWithoutASavedGroupFallsBackToDefaultAndReportsFalse) {
    // The completion still runs and the manager still has a usable group with empty parameters;
    // only the flag tells that nothing was fetched.
    EXPECT_EQ(Decide(std::nullopt, "ab_not_configured"), std::optional<bool>(false));
    EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "default");
    EXPECT_EQ(ABManager::Instance().ParamsJson(), "{}");
    EXPECT_TRUE(log_.Contains("[AB] Fallback到Default: 获取配置失败"));
}

TEST_F(ABGroupsTest, AGroupIsKeptAcrossRunsWhileItExistsAndTheCacheServesWhenTheFetchFails) {
    SDKBundle::SetFirstAppVersion("2.0.1");
    // The group's parameters are laid over the default ones: p stays 1 from the default and q
    // becomes 2 from A.
    ASSERT_EQ(Decide(Doc(100, R"("A":{"params":{"q":2}},"B":{})")), std::optional<bool>(true));
    ASSERT_EQ(ABManager::Instance().GetCurrentGroup(), "A");
    EXPECT_EQ(ABManager::Instance().ParamsJson(), R"({"p":1,"q":2})") << "the group's own value wins";

    // Next run: the ratio is now 0 and A's parameter changed; A stays, with its new parameters.
    Restart();
    Run();
    SDKBundle::SetFirstAppVersion("2.0.1");
    // Ratio 0 would turn a new player away, so getting A shows that a saved group is taken without
    // the ratio being asked.
    EXPECT_EQ(Decide(Doc(0, R"("A":{"params":{"q":3}})")), std::optional<bool>(true));
    EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "A");
    EXPECT_EQ(ABManager::Instance().ParamsJson(), R"({"p":1,"q":3})");

    // A run whose fetch fails uses the saved group.
    Restart();
    Run();
    // The flag is true here, unlike for a player with no saved group, because the saved one can
    // serve.
    EXPECT_EQ(Decide(std::nullopt, "ab_not_configured"), std::optional<bool>(true));
    EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "A");

    // A is gone from the document: back to default, and a later draw is not made again.
    Restart();
    Run();
    SDKBundle::SetFirstAppVersion("2.0.1");
    // B is the only group and the ratio is 100, so a new draw would give B. Getting "default"
    // proves that none was made.
    EXPECT_EQ(Decide(Doc(100, R"("B":{})")), std::optional<bool>(true));
    EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "default");
}

TEST_F(ABGroupsTest, TheGroupSetsTheBuildVersionAndIsReportedAsExposure) {
    struct Case {
        const char* group;
        const char* version;
    };
    // A group named like a suffix is added to the application version, 2.0.1 and b2 giving
    // 2.0.1b2. One that is a dotted version replaces it, and "default" leaves it as it is.
    for (const Case& c : {Case{"b2", "2.0.1b2"}, Case{"2.1.0", "2.1.0"}, Case{"default", "2.0.1"}}) {
        SCOPED_TRACE(c.group);
        // Writing the group straight to the store skips the draw, so any name can be tested
        // without a document that contains it.
        PlayerPrefs::SetString(ABManager::KEY_AB_GROUP, c.group);
        PlayerPrefs::SetString(ABManager::KEY_AB_PARAMS_JSON, "{}");
        PlayerPrefs::Save();
        Restart();
        Run();
        // The calls of the previous row would otherwise be counted as exposures of this one.
        AnalyticsManager::ClearCallsForTests();
        Decide(std::nullopt, "ab_not_configured");  // the saved group serves
        EXPECT_EQ(engine::GameAnalyticsSdk::BuildVersion(), c.version);
        EXPECT_EQ(ABManager::Instance().GetResolvedBuildVersion(), c.version);
        // Counted in the hub's own record of calls, where the default group must leave no
        // exposure.
        size_t exposures = 0;
        for (const auto& call : AnalyticsManager::Calls())
            if (call.operation == "TrackFireBaseCustomEvent" && call.name == "ab_exposure") ++exposures;
        EXPECT_EQ(exposures, std::string(c.group) == "default" ? 0u : 1u);
    }
}

TEST_F(ABGroupsTest, AMissingDeviceIdentifierIsReplacedByOneKeptAcrossRuns) {
    engine::Application::SetDeviceUniqueIdentifier("00000000-0000-0000-0000-000000000000");
    const std::string first = ABManager::Instance().DeviceId();
    // 36 characters is the length of a GUID written with hyphens. The same one has to come back
    // after Restart(), so it must already be saved when it is first handed out.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_NE(first, "00000000-0000-0000-0000-000000000000");
    Restart();
    ABManager::DestroyInstanceForTests();
    engine::Application::SetDeviceUniqueIdentifier("");
    EXPECT_EQ(ABManager::Instance().DeviceId(), first);
}

}  // namespace
