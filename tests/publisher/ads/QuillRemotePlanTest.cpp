// The remote tier plan: reading "kv_quill_plan", the 24-hour adoption rule, the stored records and how a
// running coordinator takes an adopted plan.
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/ads/QuillPlanBuilder.h"
#include "publisher/ads/QuillRemotePlan.h"
#include "publisher/ads/QuillRemotePlanPolicy.h"
#include "publisher/ads/QuillSetup.h"

using namespace adstest;

namespace {

// The tests look at these PlayerPrefs keys directly, because a record that has been deleted and
// one that is merely refused on loading look alike through StoredVersion.
constexpr const char* kInterKey = "KV_QUILL_REMOTE_PLAN_INTERSTITIAL";
constexpr const char* kRewardKey = "KV_QUILL_REMOTE_PLAN_REWARDED";
// In milliseconds, like each time passed to the policy: 60 * 60 * 1000 = 3600000.
constexpr int64_t kHour = 3600000;

// Entries are pasted in as they stand, so callers join several with a comma; an empty string gives
// a valid document with an empty android array.
std::string Plan(const std::string& androidEntries) {
    return R"({"ad":{"android":[)" + androidEntries + "]}}";
}
// The document spells the rewarded format "reward", not "rewarded".
std::string Entry(const std::string& style, const std::string& tiers) {
    return R"({"ad_style":")" + style + R"(","tiers":[)" + tiers + "]}";
}
// Remote tiers ending in the settings' default units ("in-c", "rv-c").
const std::string kInterTiers = R"({"id":"in-x","value":12},{"id":"in-c","value":0})";
// Differs from kInterTiers in the top tier only. The tail stays "in-c", so this counts as a
// changed plan without tripping the check on the default unit.
const std::string kInterTiers2 = R"({"id":"in-y","value":14.5},{"id":"in-c","value":0})";
const std::string kRewardTiers = R"({"id":"rv-x","value":20},{"id":"rv-c","value":0})";

class QuillRemotePlanTest : public AdsFixture {
protected:
    // The value-0 units at the end of both lists, "in-c" and "rv-c", are the local defaults.
    // Remote tiers must end in the same ids or they are refused, so change these lists and the
    // tier constants above together.
    void SetUp() override {
        AdsFixture::SetUp();
        settings->enableAndroidQuill = true;
        settings->enableAndroidQuillRemote = true;
        settings->enableAndroidQuillInterstitial = true;
        settings->enableAndroidQuillRewarded = true;
        settings->androidQuillInterstitialUnits =
            std::vector<QuillAdUnitConfig>{{"in-a", 10}, {"in-b", 5}, {"in-c", 0}};
        settings->androidQuillRewardedUnits = std::vector<QuillAdUnitConfig>{{"rv-a", 10}, {"rv-c", 0}};
    }

    std::vector<std::string> lines;
    // The returned callback writes into this fixture, so it must not outlive the test. Lines pile
    // up until a test clears them.
    QuillRemotePlanPolicy::Log Keep() {
        return [this](const std::string& m) { lines.push_back(m); };
    }
    // Searches everything kept since the last clear. Clear the lines before a step whose message
    // an earlier step could already have produced.
    bool Said(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Feeds the policy directly, without a fetch, so each test picks the outcome and the time
    // itself. The fixed false reads the android node, as it does in QuillRemotePlanJson::Parse.
    void Apply(const std::string& json, int64_t now, bool dev = false,
               QuillRemoteFetchOutcome outcome = QuillRemoteFetchOutcome::ValuePresent) {
        QuillRemotePlanPolicy::Apply(store, outcome, json, false, &QuillRemotePlan::LocalDefaultUnitId, now,
                                     dev, Keep());
    }
    // Loads with the current local default unit and no log. An empty result means that no usable
    // record came back, not that the key is gone; check HasKey for that.
    std::string StoredVersion(QuillAdFormat format) {
        auto record = QuillRemotePlanPolicy::LoadRecord(store, format,
                                                        QuillRemotePlan::LocalDefaultUnitId(format), nullptr);
        return record ? record->version : std::string();
    }

    // Writes to PlayerPrefs under the two keys above. That is how QuillSetup::BuildRuntimePlan
    // finds what Apply stored without being handed this object.
    PrefsQuillRemotePlanStore store;
};

}  // namespace

// Trouble is reported at three depths: a broken document clears isParsed, a platform node of the
// wrong type makes both formats Invalid, and a bad tier makes only its own format Invalid. Missing
// and Invalid must stay apart, because the policy drops a stored plan for the first and keeps it
// for the second.
TEST_F(QuillRemotePlanTest, TheRemoteDocumentIsReadPerPlatformAndFormat) {
    using S = QuillRemoteFormatStatus;
    // An empty note is found in any text, so rows without one check only the flags and statuses.
    struct Case {
        const char* name;
        std::string json;
        bool parsed;
        bool platform;
        S inter;
        S rewarded;
        std::string note;  // the error, a format's error or a warning
    } cases[] = {
        {"both formats", Plan(Entry("interstitial", kInterTiers) + "," + Entry("reward", kRewardTiers)), true,
         true, S::Present, S::Present, ""},
        {"an empty android array", Plan(""), true, true, S::Missing, S::Missing, ""},
        {"an empty ad object", R"({"ad":{}})", true, false, S::Missing, S::Missing, ""},
        {"no ad object", R"({"android":[]})", false, false, S::Missing, S::Missing, "缺少 ad 对象"},
        {"not JSON", "{oops", false, false, S::Missing, S::Missing, "不是合法 JSON："},
        {"the platform is not an array", R"({"ad":{"android":{}}})", true, true, S::Invalid, S::Invalid,
         "平台节点不是数组"},
        {"two interstitial entries",
         Plan(Entry("interstitial", kInterTiers) + "," + Entry("interstitial", kInterTiers2)), true, true,
         S::Present, S::Missing, "interstitial 出现多条，只取第一条"},
        {"an unsupported style", Plan(Entry("banner", kInterTiers)), true, true, S::Missing, S::Missing,
         "忽略不支持的 ad_style：banner"},
        {"no style", Plan(R"({"tiers":[]})"), true, true, S::Missing, S::Missing,
         "忽略不支持的 ad_style：(缺失)"},
        {"an entry that is no object", Plan("3"), true, true, S::Missing, S::Missing, "忽略非对象的条目"},
        {"a value that is a string", Plan(Entry("interstitial", R"({"id":"in-x","value":"12"})")), true, true,
         S::Invalid, S::Missing, "第1档 value 不是数字"},
        {"an id that is not a string", Plan(Entry("reward", R"({"id":"rv-x","value":1},{"id":7,"value":0})")),
         true, true, S::Missing, S::Invalid, "第2档 id 不是字符串"},
        {"tiers not an array", Plan(R"({"ad_style":"reward","tiers":{}})"), true, true, S::Missing,
         S::Invalid, "tiers 不是数组"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuillRemoteParseResult r = QuillRemotePlanJson::Parse(c.json, false);
        EXPECT_EQ(r.isParsed, c.parsed);
        EXPECT_EQ(r.isPlatformPresent, c.platform);
        EXPECT_EQ(EnumName(r.interstitial.status), EnumName(c.inter));
        EXPECT_EQ(EnumName(r.rewarded.status), EnumName(c.rewarded));
        // The document error, both format errors and the warnings are joined, so that one note
        // column serves whichever place the message lands in.
        std::string all = r.error + "|" + r.interstitial.error + "|" + r.rewarded.error;
        for (const auto& w : r.warnings)
            all += "|" + w;
        EXPECT_NE(all.find(c.note), std::string::npos) << all;
    }
    // The second argument picks the platform key: with true, an empty "ios" array is enough for
    // the platform to count as present.
    QuillRemoteParseResult ios = QuillRemotePlanJson::Parse(R"({"ad":{"ios":[]}})", true);
    EXPECT_TRUE(ios.isPlatformPresent);
    // Reuses the first row, so the "both formats" case has to stay at the top of the table.
    QuillRemoteParseResult both = QuillRemotePlanJson::Parse(cases[0].json, false);
    ASSERT_EQ(both.rewarded.units.size(), 2u);
    EXPECT_EQ(both.rewarded.units[0].unitId, "rv-x");
    EXPECT_EQ(both.rewarded.units[0].csEcpm, 20.0);
}

// Decide only compares the record, the candidate and the time it is given; nothing is stored here,
// so the rows don't depend on each other.
TEST_F(QuillRemotePlanTest, AChangedPlanIsAdoptedOncePerTwentyFourHoursExceptInDeveloperMode) {
    QuillPlanValidation validation;
    // The second argument is the default unit that the last tier has to carry, here "in-c".
    auto candidate = QuillPlanBuilder::BuildRemote(QuillPlanBuilder::ToList({{"in-x", 12}, {"in-c", 0}}),
                                                   std::string("in-c"), validation);
    ASSERT_TRUE(candidate);
    QuillRemotePlanRecord current;
    current.adoptedAtUtcMs = 100 * kHour;
    // A placeholder that has to differ from the candidate's version; rows with sameVersion replace
    // it with the real one.
    current.version = "00000000";
    using D = QuillRemoteAdoptDecision;
    // Adoption is at hour 100. 86040000 ms is 23.9 hours, still inside the window, while hour 124
    // is exactly 24 hours later and already adopts. The version is compared before anything else,
    // so the same plan is kept even after 100 hours or in developer mode. At hour 99 the elapsed
    // time is -1 hour, which must not count as inside the window, or a clock set back would block
    // changes until it caught up.
    struct Case {
        const char* name;
        bool hasCurrent;
        bool sameVersion;
        int64_t now;
        bool dev;
        D decision;
    } cases[] = {
        {"nothing adopted yet", false, false, 100 * kHour, false, D::Adopt},
        {"23.9 hours later", true, false, 100 * kHour + 86040000, false, D::KeepWithinWindow},
        {"24.0 hours later", true, false, 124 * kHour, false, D::Adopt},
        {"developer mode", true, false, 100 * kHour + 1, true, D::Adopt},
        {"the same plan", true, true, 200 * kHour, false, D::KeepSameVersion},
        {"the same plan in developer mode", true, true, 200 * kHour, true, D::KeepSameVersion},
        {"the clock was set back", true, false, 99 * kHour, false, D::Adopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuillRemotePlanRecord record = current;
        if (c.sameVersion) record.version = candidate->Version();
        // Left empty for the first row, which stands for a device that has never adopted a plan.
        std::optional<QuillRemotePlanRecord> have;
        if (c.hasCurrent) have = record;
        EXPECT_EQ(EnumName(QuillRemotePlanPolicy::Decide(have, *candidate, c.now, c.dev)),
                  EnumName(c.decision));
    }
}

// One continuous history: each step starts from the records the previous one left, so steps can't
// be reordered or removed on their own.
TEST_F(QuillRemotePlanTest, ApplyingKeepsReplacesOrDropsTheStoredPlans) {
    const int64_t t0 = 1000 * kHour;
    std::string both = Plan(Entry("interstitial", kInterTiers) + "," + Entry("reward", kRewardTiers));
    Apply(both, t0);
    EXPECT_TRUE(Said("竞价插屏 采纳远程档位 版本="));
    EXPECT_TRUE(Said("档数=2（首次），立即生效"));
    std::string first = StoredVersion(QuillAdFormat::Interstitial);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(StoredVersion(QuillAdFormat::Rewarded).empty());

    lines.clear();
    // Only the interstitial tiers change. The rewarded ones stay the same to show that each format
    // is decided separately within one document.
    std::string changed = Plan(Entry("interstitial", kInterTiers2) + "," + Entry("reward", kRewardTiers));
    Apply(changed, t0 + 86040000);
    EXPECT_TRUE(Said("竞价插屏 远程档位有变化（"));
    EXPECT_TRUE(Said("距上次采纳 23.9 小时，未满 24 小时，继续用 " + first));
    EXPECT_TRUE(Said("竞价激励 远程档位未变化（"));
    EXPECT_EQ(StoredVersion(QuillAdFormat::Interstitial), first);

    lines.clear();
    // Exactly 24 hours after the first adoption, the edge at which the same document that was just
    // held back is taken.
    Apply(changed, t0 + 24 * kHour);
    EXPECT_TRUE(Said("（替换 " + first + "）"));
    std::string second = StoredVersion(QuillAdFormat::Interstitial);
    EXPECT_NE(second, first);

    lines.clear();
    // One millisecond after the last adoption, so only developer mode can let this through. Going
    // back to the first tiers also brings back the first version string: the version follows from
    // the tiers, not from the time of adoption.
    Apply(both, t0 + 24 * kHour + 1, true);
    EXPECT_EQ(StoredVersion(QuillAdFormat::Interstitial), first) << "developer mode adopts at once";

    // Faults keep what is stored.
    for (const std::string& bad : {std::string("{oops"), std::string(R"({"ad":{"android":{}}})")}) {
        SCOPED_TRACE(bad);
        lines.clear();
        // Far beyond the 24-hour window, so it is the bad document that stops the adoption and not
        // the waiting time.
        Apply(bad, t0 + 100 * kHour);
        EXPECT_EQ(StoredVersion(QuillAdFormat::Interstitial), first);
        EXPECT_FALSE(StoredVersion(QuillAdFormat::Rewarded).empty());
    }
    EXPECT_TRUE(Said("不采纳"));
    lines.clear();
    // The value is empty here and in the ValueMissing step further down. Only the outcome
    // separates them: a failed fetch says nothing about the remote plan and keeps the records, a
    // missing value removes them.
    Apply("", t0, false, QuillRemoteFetchOutcome::FetchFailed);
    EXPECT_TRUE(Said("拉取失败或 Firebase 未就绪"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(kInterKey));

    // A remote plan whose default differs from the settings' is refused; the stored one stays.
    Apply(Plan(Entry("interstitial", R"({"id":"in-x","value":12},{"id":"other","value":0})")),
          t0 + 200 * kHour);
    EXPECT_TRUE(Said("末档 ID 与本地默认 ID 不同"));
    EXPECT_EQ(StoredVersion(QuillAdFormat::Interstitial), first);

    // A format missing remotely drops its plan; the platform or the whole value missing drops both.
    lines.clear();
    // The interstitial entry is absent rather than faulty, which makes it Missing; the Invalid
    // platform node above left the same record alone.
    Apply(Plan(Entry("reward", kRewardTiers)), t0 + 300 * kHour);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kInterKey));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(kRewardKey));
    EXPECT_TRUE(Said("竞价插屏 远程没有该类型，清除已采纳，回到本地档位"));
    Apply(R"({"ad":{}})", t0 + 400 * kHour);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kRewardKey));
    EXPECT_TRUE(Said("远程没有 android 平台，回到本地档位"));
    // Stores both plans again, so that the ValueMissing step has two records to remove.
    Apply(both, t0 + 500 * kHour);
    Apply("", t0 + 600 * kHour, false, QuillRemoteFetchOutcome::ValueMissing);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kInterKey));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kRewardKey));
    EXPECT_TRUE(Said("远程没有 kv_quill_plan，回到本地档位"));
}

// BuildRuntimePlan prefers a stored remote plan but checks it again at each call, and it falls
// back to the settings plan in the same call that deletes the record.
TEST_F(QuillRemotePlanTest, AStoredRecordIsUsedOnlyWhileItStillFitsTheSettings) {
    Apply(Plan(Entry("interstitial", kInterTiers)), 1000 * kHour);
    QuillPlanBuildResult runtime = QuillSetup::BuildRuntimePlan(QuillAdFormat::Interstitial);
    ASSERT_TRUE(runtime.plan);
    EXPECT_EQ(runtime.plan->Source(), QuillAdPlan::SOURCE_REMOTE);
    // Item 0 is the top tier, here the remote "in-x" instead of the "in-a" from the settings.
    EXPECT_EQ(runtime.plan->Item(0).UnitId(), "in-x");

    // The settings' default unit changed: the record is deleted at the next load and the settings plan used.
    settings->androidQuillInterstitialUnits = std::vector<QuillAdUnitConfig>{{"in-a", 10}, {"in-d", 0}};
    runtime = QuillSetup::BuildRuntimePlan(QuillAdFormat::Interstitial);
    EXPECT_EQ(runtime.plan->Source(), QuillAdPlan::SOURCE_SETTINGS);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kInterKey));

    // With the remote switch off both records go whenever a plan is asked for.
    settings->androidQuillInterstitialUnits = std::vector<QuillAdUnitConfig>{{"in-a", 10}, {"in-c", 0}};
    Apply(Plan(Entry("interstitial", kInterTiers) + "," + Entry("reward", kRewardTiers)), 1000 * kHour);
    settings->enableAndroidQuillRemote = false;
    // Asks for the rewarded plan only, yet the interstitial record has to go as well.
    runtime = QuillSetup::BuildRuntimePlan(QuillAdFormat::Rewarded);
    EXPECT_EQ(runtime.plan->Source(), QuillAdPlan::SOURCE_SETTINGS);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kInterKey));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kRewardKey));

    // Damaged records are deleted too.
    settings->enableAndroidQuillRemote = true;
    // The first text is not JSON. The second is well formed, has usable tiers and ends in the
    // local default "in-c", so what rules it out is a version that doesn't belong to its tiers.
    for (const char* text :
         {"{oops", R"({"tiers":[{"unitId":"in-x","csEcpm":12},{"unitId":"in-c","csEcpm":0}],)"
                   R"("adoptedAtUtcMs":1,"version":"deadbeef"})"}) {
        SCOPED_TRACE(text);
        engine::PlayerPrefs::SetString(kInterKey, text);
        runtime = QuillSetup::BuildRuntimePlan(QuillAdFormat::Interstitial);
        EXPECT_EQ(runtime.plan->Source(), QuillAdPlan::SOURCE_SETTINGS);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(kInterKey));
    }
}

// Damage to the time alone doesn't cost the plan: the tiers are kept and the time is read as 0.
// The bad value is spliced into a record the policy wrote itself, so the rest of the text stays
// valid.
TEST_F(QuillRemotePlanTest, AnAdoptionTimeThatIsNoRealMomentReadsAsMissing) {
    Apply(Plan(Entry("interstitial", kInterTiers)), 1000 * kHour);
    std::string stored = engine::PlayerPrefs::GetString(kInterKey);
    std::string key = "\"adoptedAtUtcMs\":";
    auto at = stored.find(key);
    ASSERT_NE(at, std::string::npos);
    // The number runs up to the next comma, so another field has to follow the adoption time in
    // the stored text.
    auto end = stored.find(',', at);
    // The two ends of the int64 range, and a number far too large for it. Subtracting the smallest
    // int64 from the current time would overflow, so such values have to be caught on loading,
    // before any window is worked out.
    for (const char* damaged : {"-9223372036854775808", "1e300", "9223372036854775807"}) {
        SCOPED_TRACE(damaged);
        std::string text = stored.substr(0, at + key.size()) + damaged + stored.substr(end);
        engine::PlayerPrefs::SetString(kInterKey, text);
        lines.clear();
        auto record = QuillRemotePlanPolicy::LoadRecord(store, QuillAdFormat::Interstitial,
                                                        std::string("in-c"), Keep());
        ASSERT_TRUE(record) << "the tiers are still good";
        EXPECT_EQ(record->adoptedAtUtcMs, 0);
        EXPECT_TRUE(Said("adoptedAtUtcMs 超出范围"));
        // A changed plan a minute later is adopted: there is no real adoption time to wait for.
        lines.clear();
        // Against the true adoption time only one minute would have passed and the change would
        // have to wait. Counted from 0, more than 1000 hours have passed.
        Apply(Plan(Entry("interstitial", kInterTiers2)), 1000 * kHour + 60000);
        EXPECT_TRUE(Said("采纳远程档位"));
    }
}

TEST_F(QuillRemotePlanTest, RemotePlansApplyOnlyWithTheSwitchATieredFormatAndEnoughMemory) {
    // 3072 MB is the last size that counts as too small, so 3073 passes. A size of 0 means the
    // device reported nothing and must not switch remote plans off. The tiered column turns both
    // formats on or off together.
    struct Case {
        const char* name;
        bool remote;
        bool tiered;
        int32_t memoryMB;
        bool active;
    } cases[] = {
        {"all on", true, true, 8192, true},
        {"3073 MB", true, true, 3073, true},
        {"memory not reported", true, true, 0, true},
        {"3072 MB", true, true, 3072, false},
        {"1 MB", true, true, 1, false},
        {"remote switch off", false, true, 8192, false},
        {"no tiered format", true, false, 8192, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings->enableAndroidQuillRemote = c.remote;
        settings->enableAndroidQuillInterstitial = c.tiered;
        settings->enableAndroidQuillRewarded = c.tiered;
        engine::Application::SetSystemMemorySize(c.memoryMB);
        EXPECT_EQ(QuillRemotePlan::IsActive(), c.active);
    }
    // Inactive: the start-up forgets adopted plans, with one line.
    settings->enableAndroidQuillRemote = true;
    // The last row of the table left both formats off, so one is switched on again before a plan
    // is stored.
    settings->enableAndroidQuillInterstitial = true;
    engine::Application::SetSystemMemorySize(8192);
    Apply(Plan(Entry("interstitial", kInterTiers)), 1000 * kHour);
    // Only the memory changes and the switches stay on, so the record is cleared because of the
    // device alone.
    engine::Application::SetSystemMemorySize(2048);
    QuillRemotePlan::ClearIfInactive();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kInterKey));
    EXPECT_EQ(log_.Count("远程开关关闭或本机不走竞价，清除已采纳的远程计划"), 1u);
    // The second call finds no record and must stay silent. The shorter text in the next check
    // would also count a line with a different ending.
    QuillRemotePlan::ClearIfInactive();
    EXPECT_EQ(log_.Count("远程开关关闭或本机不走竞价"), 1u) << "nothing left to clear";
}

// Follows the whole path: the remote value is fetched, the policy stores it, the change event
// fires, and the coordinators that already exist swap their plan.
TEST_F(QuillRemotePlanTest, AFetchedPlanReachesTheRunningCoordinatorsAtTheirNextIdleTick) {
    engine::QuillBridgeNative::Register();
    Boot(2.0f);
    ASSERT_NE(Handler().m_quillInterstitial, nullptr);
    EXPECT_EQ(Handler().m_quillInterstitial->Plan()->Source(), QuillAdPlan::SOURCE_SETTINGS);
    // Set only after Boot, so the coordinators are first seen running on the settings plan.
    engine::RemoteConfigService::SetRemoteValue(
        "kv_quill_plan", Plan(Entry("interstitial", kInterTiers) + "," + Entry("reward", kRewardTiers)));
    int32_t changes = 0;
    // Both formats adopt a plan from this one fetch, yet the event is expected once, not once per
    // format.
    QuillRemotePlan::OnRuntimePlanChanged().AddListener([&changes] { ++changes; });
    QuillRemotePlan::StartFetch();
    EXPECT_TRUE(log_.Contains("开始拉取 Firebase 远程配置 kv_quill_plan"));
    // Leaves time for the fetch to finish and for a later tick. No ad is showing, so the
    // coordinators are free to take the new plan.
    Run(3.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Handler().m_quillInterstitial->Plan()->Source(), QuillAdPlan::SOURCE_REMOTE);
    EXPECT_EQ(Handler().m_quillRewarded->Plan()->Source(), QuillAdPlan::SOURCE_REMOTE);
    EXPECT_TRUE(log_.Contains("PlanReloaded format=Interstitial"));
    // Each tier is logged as unit@value from the top down, so this line shows the very tiers the
    // coordinator took.
    EXPECT_TRUE(log_.Contains("tiers=in-x@12,in-c@0"));
}
