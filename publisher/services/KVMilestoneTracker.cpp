/*
 * Turns passed levels and played minutes into event names and delivers each name to four channels
 * separately. OnLevelPass and OnActiveMinutes compare the living days and the progress with the
 * tables and call SendName for every threshold reached. SendName tries each channel that has not
 * had the name and leaves a pending mark where delivery fails; FlushChannel works through those
 * marks later. PlayerPrefs holds the lasting marks, while State only holds copies and shortcuts
 * for the current run.
 */
#include "publisher/services/KVMilestoneTracker.h"

#include <functional>
#include <set>

#include "engine/store/PlayerPrefs.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/AttributionMgrs.h"
#include "publisher/services/FBMgr.h"
#include "publisher/services/FirebaseMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/KVSDKTime.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {

constexpr int32_t D90_LEVELS[] = {2,    6,    10,   15,   20,   25,   30,   50,   80,   120,
                                  200,  300,  500,  600,  700,  800,  1000, 1200, 1500, 1800,
                                  2000, 2500, 3000, 3500, 4000, 4500, 5000, 6000};

// MaxLivingDays is inclusive and living days start at 0, so the suffix is not the limit itself:
// "d2" stays open through living day 1 and "d7" through day 6.
struct WindowConfig {
    const char* Suffix;
    int32_t MaxLivingDays;
    std::vector<int32_t> LevelThresholds;
    std::vector<int32_t> TimeThresholdMinutes;
};

const std::vector<WindowConfig>& Windows() {
    static const std::vector<WindowConfig> windows = {{"d0", 0, {6, 7, 9, 12}, {5, 7, 10, 16}},
                                                      {"d2", 1, {7, 9, 11, 14}, {5, 10, 15, 22}},
                                                      {"d3", 2, {7, 9, 12, 15}, {6, 10, 16, 25}},
                                                      {"d7", 6, {8, 10, 14, 19}, {6, 12, 20, 32}}};
    return windows;
}

// One delivery target. Send uses the service's Instance directly, so IsReady must have returned
// true just before. Pending mirrors the saved marks in memory.
struct Channel {
    std::string Key;
    std::function<bool()> IsReady;
    std::function<bool(const std::string&)> Send;
    std::set<std::string> Pending;
};

struct State {
    std::vector<Channel> channels;
    // Names that all channels have taken; SendName leaves early for them instead of reading
    // several saved marks on every report.
    std::set<std::string> fullySent;
    std::vector<int32_t> levelsPassed;
};

State& S() {
    static State state;
    // Tested on each call rather than once, so the empty State left by ClearForTests gets its
    // channels back at the next use.
    if (state.channels.empty()) {
        state.channels.push_back(
            {"AF",
             [] { return AppsFlyerMgr::HasInstance() && AppsFlyerMgr::Instance().IsInitialized(); },
             [](const std::string& n) { return AppsFlyerMgr::Instance().LogEvent(n, nullptr); },
             {}});
        state.channels.push_back(
            {"FB",
             [] { return FBMgr::HasInstance() && FBMgr::Instance().IsReady(); },
             [](const std::string& n) { return FBMgr::Instance().LogEvent(n, std::string(), engine::Arg()); },
             {}});
        state.channels.push_back(
            {"FIREBASE",
             [] { return FirebaseMgr::HasInstance() && FirebaseMgr::Instance().isInit(); },
             [](const std::string& n) {
                 return FirebaseMgr::Instance().Log_Event(n, std::string(), engine::Arg());
             },
             {}});
        state.channels.push_back(
            {"GA",
             [] { return AnalyticsManager::IsGAReadyForUserValueEvent(); },
             [](const std::string& n) { return AnalyticsManager::DispatchUserValueEventToGA(n); },
             {}});
    }
    return state;
}

// Gives for example "KV_MILESTONE_SENT_kv_level6_d0_FB". Changing this form would make
// installations forget what they have sent.
std::string SentKey(const std::string& name, const std::string& channel) {
    return std::string(KVMilestoneTracker::SENT_KEY_PREFIX) + name + "_" + channel;
}
std::string PendingKey(const std::string& name, const std::string& channel) {
    return std::string(KVMilestoneTracker::PENDING_KEY_PREFIX) + name + "_" + channel;
}

bool SentTo(const std::string& name, const Channel& c) {
    if (engine::PlayerPrefs::GetInt(SentKey(name, c.Key), 0) == 1) return true;
    // The first attribution service's older mark carries no channel.
    return c.Key == "AF" &&
           engine::PlayerPrefs::GetInt(std::string(KVMilestoneTracker::SENT_KEY_PREFIX) + name, 0) == 1;
}

// Sets the sent mark and removes the pending one before a single Save, so the two are written out
// together.
void MarkSent(const std::string& name, Channel& c) {
    engine::PlayerPrefs::SetInt(SentKey(name, c.Key), 1);
    c.Pending.erase(name);
    engine::PlayerPrefs::DeleteKey(PendingKey(name, c.Key));
    engine::PlayerPrefs::Save();
}

void MarkPending(const std::string& name, Channel& c) {
    c.Pending.insert(name);
    // The mark is written only if missing, so repeated failures do not save the preferences again
    // each time.
    if (engine::PlayerPrefs::GetInt(PendingKey(name, c.Key), 0) != 1) {
        engine::PlayerPrefs::SetInt(PendingKey(name, c.Key), 1);
        engine::PlayerPrefs::Save();
    }
}

void SendName(const std::string& name) {
    if (S().fullySent.count(name)) return;
    bool all = true;
    for (auto& c : S().channels) {
        if (SentTo(name, c)) continue;
        // A channel that is not ready or refuses does not hold up the others; the name just stays
        // out of fullySent, and the next report of it tries that channel again.
        if (c.IsReady() && c.Send(name)) {
            MarkSent(name, c);
            continue;
        }
        MarkPending(name, c);
        all = false;
    }
    if (all) S().fullySent.insert(name);
}

void FlushChannel(const std::string& key) {
    for (auto& c : S().channels) {
        if (c.Key != key) continue;
        // Marks from an earlier run are found by asking for every known name. A name sent but
        // absent from AllEventNames would not be picked up here after a restart.
        for (const auto& name : KVMilestoneTracker::AllEventNames())
            if (engine::PlayerPrefs::GetInt(PendingKey(name, c.Key), 0) == 1) c.Pending.insert(name);
        // MarkSent erases from Pending, so the loop needs its own copy of the names.
        const std::set<std::string> snapshot = c.Pending;
        for (const auto& name : snapshot) {
            // Already delivered, so only the leftover pending mark is cleared; nothing is sent
            // twice.
            if (SentTo(name, c)) {
                c.Pending.erase(name);
                engine::PlayerPrefs::DeleteKey(PendingKey(name, c.Key));
                engine::PlayerPrefs::Save();
                continue;
            }
            if (c.IsReady() && c.Send(name))
                MarkSent(name, c);
            else
                MarkPending(name, c);
        }
    }
}

// The play-time clock's living days; -1 (nothing is reached) while the start-up has not made the clock.
int32_t LivingDays() {
    return KVSDKTime::HasInstance() ? KVSDKTime::Instance()->LivingDays() : -1;
}

}  // namespace

// Built once: 28 long-window levels plus 4 windows of 4 levels and 4 times, 60 names. The spelling
// must match what OnLevelPass and OnActiveMinutes build.
const std::vector<std::string>& KVMilestoneTracker::AllEventNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int32_t l : D90_LEVELS)
            out.push_back("kv_level" + std::to_string(l) + "_d90");
        for (const auto& w : Windows()) {
            for (int32_t l : w.LevelThresholds)
                out.push_back("kv_level" + std::to_string(l) + "_" + w.Suffix);
            for (int32_t m : w.TimeThresholdMinutes)
                out.push_back("kv_time" + std::to_string(m) + "_" + w.Suffix);
        }
        return out;
    }();
    return names;
}

// Reports every threshold up to the level, not just the exact one, so skipped levels are made up.
// Level 10 on living day 0 gives 2, 6 and 10 for d90, 6, 7 and 9 for d0, 7 and 9 for both d2 and
// d3, and 8 and 10 for d7.
void KVMilestoneTracker::OnLevelPass(int32_t level) {
    S().levelsPassed.push_back(level);
    const int32_t days = LivingDays();
    if (days < 0) return;
    if (days <= D90_MAX_LIVING_DAYS)
        for (int32_t l : D90_LEVELS)
            if (l <= level) SendName("kv_level" + std::to_string(l) + "_d90");
    for (const auto& w : Windows()) {
        if (days > w.MaxLivingDays) continue;
        for (int32_t l : w.LevelThresholds)
            if (l <= level) SendName("kv_level" + std::to_string(l) + "_" + w.Suffix);
    }
}

void KVMilestoneTracker::OnActiveMinutes(int32_t minutes) {
    const int32_t days = LivingDays();
    if (days < 0) return;
    for (const auto& w : Windows()) {
        // Windows close one by one: 10 minutes on living day 2 gives kv_time6_d3, kv_time10_d3 and
        // kv_time6_d7, with d0 and d2 already over.
        if (days > w.MaxLivingDays) continue;
        for (int32_t m : w.TimeThresholdMinutes)
            if (m <= minutes) SendName("kv_time" + std::to_string(m) + "_" + w.Suffix);
    }
}

void KVMilestoneTracker::FlushPending() {
    FlushChannel("AF");
}
void KVMilestoneTracker::FlushPendingFB() {
    FlushChannel("FB");
}
void KVMilestoneTracker::FlushPendingFirebase() {
    FlushChannel("FIREBASE");
}
void KVMilestoneTracker::FlushPendingGA() {
    FlushChannel("GA");
}

// An unknown channel key gives false.
bool KVMilestoneTracker::IsSent(const std::string& name, const std::string& channel) {
    for (const auto& c : S().channels)
        if (c.Key == channel) return SentTo(name, c);
    return false;
}

bool KVMilestoneTracker::IsPending(const std::string& name, const std::string& channel) {
    return engine::PlayerPrefs::GetInt(PendingKey(name, channel), 0) == 1;
}

std::vector<int32_t> KVMilestoneTracker::LevelsPassedForTests() {
    return S().levelsPassed;
}

// Saved sent and pending marks remain, as they would across a real restart.
void KVMilestoneTracker::ClearForTests() {
    S() = State{};
}

}  // namespace Korvel::Bundles::Internal::Analytics
