/*
 * Keeps two separate measures of play in the preference store: whole minutes of scaled game time,
 * which drive the minute events, and foreground seconds of unscaled time. The precise values load
 * on first need, normally at singleton creation, while the day and minute counters load in Start.
 * Update then advances the minutes first and the active seconds second. Pause, focus loss and quit
 * write out the active seconds.
 */
#include "publisher/services/KVSDKTime.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal {
namespace {

constexpr int64_t kMsPerDay = 86400000LL;

// Rounds toward minus infinity, where plain division rounds toward zero. With b = 86400000, a = -1
// gives 0 - 1 = -1, the day before 1970.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t KVSDKTime::UnixMsToTicks(int64_t unixMs) {
    return unixMs * 10000 + engine::DateTime::UnixEpochTicks;
}
int64_t KVSDKTime::TicksToUnixMs(int64_t ticks) {
    return FloorDiv(ticks - engine::DateTime::UnixEpochTicks, 10000);
}

std::string KVSDKTime::FormatDay(int64_t day) {
    // en-US date and time at midnight, "1/14/2024 12:00:00 AM".
    return engine::DateTime::FromUnixMilliseconds(day * kMsPerDay).ToString();
}

std::optional<int64_t> KVSDKTime::ParseDay(const std::string& text) {
    std::optional<engine::DateTime> date = engine::DateTime::TryParse(text);
    if (!date) return std::nullopt;
    return FloorDiv(date->Date().ToUnixMilliseconds(), kMsPerDay);
}

int64_t KVSDKTime::Today() {
    return FloorDiv(engine::Time::UtcNowMilliseconds(), kMsPerDay);
}

// Falls back to today when the text is missing or unreadable, but doesn't store that fallback;
// only SetFirstTime writes the key.
int64_t KVSDKTime::LoadFirstDay() const {
    auto day = ParseDay(engine::PlayerPrefs::GetString(FIRST_TIME_KEY, ""));
    return day ? *day : Today();
}

int32_t KVSDKTime::DayIndex() const {
    int64_t first = m_firstTimeLoaded ? m_firstTime : LoadFirstDay();
    return static_cast<int32_t>(Today() - first);
}

int32_t KVSDKTime::LivingDays() {
    if (!m_firstTimeLoaded) {
        m_firstTime = LoadFirstDay();
        m_firstTimeLoaded = true;
    }
    return static_cast<int32_t>(Today() - m_firstTime);
}

double KVSDKTime::ActivePlaySeconds() {
    LoadPreciseValues();
    return m_activePlaySeconds;
}

int64_t KVSDKTime::PreciseFirstOpenUtc() {
    LoadPreciseValues();
    return m_preciseFirstOpenUtc;
}

void KVSDKTime::SetCountMinutes(int32_t v) {
    m_countMinutes = v;
    engine::PlayerPrefs::SetInt(COUNT_MINUTE_KEY, v);
}

void KVSDKTime::SetCount10Minutes(int32_t v) {
    m_count10Minutes = v;
    engine::PlayerPrefs::SetInt(COUNT_TEN_MINUTE_KEY, v);
}

void KVSDKTime::SetCountDayKey(int32_t v) {
    m_countDayKey = v;
    engine::PlayerPrefs::SetInt(COUNT_DAY_KEY, v);
}

void KVSDKTime::SetFirstTime(int64_t day) {
    m_firstTime = day;
    m_firstTimeLoaded = true;
    engine::PlayerPrefs::SetString(FIRST_TIME_KEY, FormatDay(day));
}

bool KVSDKTime::OnSingletonCreate() {
    if (!SingletonMonoBehavior::OnSingletonCreate()) return false;
    LoadPreciseValues();
    engine::Object::DontDestroyOnLoad(gameObject());
    return true;
}

void KVSDKTime::Start() {
    m_countDayKey = engine::PlayerPrefs::GetInt(COUNT_DAY_KEY, 0);
    m_countMinutes = engine::PlayerPrefs::GetInt(COUNT_MINUTE_KEY, -1);
    m_count10Minutes = engine::PlayerPrefs::GetInt(COUNT_TEN_MINUTE_KEY, -1);
    if (m_countMinutes < 0) {
        SetFirstTime(Today());
        SetCountMinutes(0);
        SendMinuteEvents();
    } else {
        m_firstTime = LoadFirstDay();
        m_firstTimeLoaded = true;
    }
    // The key stays 0 through the first day and is tried again after later minutes; once positive
    // it is kept. First day 19736 and today 19738 give 2, which ends the early minute events.
    if (m_countDayKey <= 0) SetCountDayKey(DayIndex());
}

void KVSDKTime::Update() {
    countTime += engine::Time::deltaTime();
    if (countTime >= static_cast<float>(MINUTES)) {
        // The part above 60 seconds is dropped, and one frame adds at most one minute: 60.4
        // becomes 0, not 0.4.
        countTime = 0.0f;
        SetCountMinutes(m_countMinutes + 1);
        Analytics::KVMilestoneTracker::OnActiveMinutes(m_countMinutes);
        if (m_countMinutes % TEN_MINUTE_CUTDOWN == 0) {
            SetCount10Minutes(m_count10Minutes + 1);
            SDKBundle::TrackSingularCustomEvent(TEN_MINUTES_EVENT, {});
        }
        // Checked after the increment, so minute 299 is the last one sent. The events go out
        // before the day key is updated, so the first minute completed after midnight can still
        // count as first-day play.
        if (m_countMinutes < TIME_LIMIT) {
            SendMinuteEvents();
            if (m_countDayKey <= 0) SetCountDayKey(DayIndex());
        }
    }
    CountActiveTime();
}

void KVSDKTime::SendMinuteEvents() {
    SDKBundle::TrackCustomEvent(THOUSAND_MINUTES_EVENT,
                                std::vector<engine::Arg>{engine::Arg(m_countMinutes)});
    if (m_countDayKey <= 0 && m_countMinutes <= MAX_TIME) {
        SDKBundle::TrackCustomEvent(MINUTES_EVENT, std::vector<engine::Arg>{engine::Arg(m_countMinutes)});
    }
}

void KVSDKTime::CountActiveTime() {
    LoadPreciseValues();
    if (m_isApplicationPaused || !m_hasApplicationFocus) return;
    // The first frame after a return is left out, since its delta may include the time spent away.
    if (m_skipNextActiveTimeFrame) {
        m_skipNextActiveTimeFrame = false;
        return;
    }
    double dt = engine::Time::unscaledDeltaTime();
    if (!(dt > 0.0) || !std::isfinite(dt)) return;
    double before = m_activePlaySeconds;
    m_activePlaySeconds += dt;
    m_activePlaySecondsSinceCache += dt;
    m_activePlaySecondsDirty = true;
    bool crossed = false;
    for (double boundary : ACTIVE_PLAY_FLUSH_BOUNDARY_SECONDS) {
        // Only the frame that passes a boundary matches: 599.99 plus 0.02 crosses 600 and saves at
        // once, while a total loaded at exactly 600 does not cross it again.
        if (before < boundary && m_activePlaySeconds >= boundary) crossed = true;
    }
    if (crossed || m_activePlaySecondsSinceCache >= ACTIVE_TIME_SAVE_INTERVAL_SECONDS)
        WriteActivePlaySeconds(true);
}

void KVSDKTime::LoadPreciseValues() {
    if (m_preciseTimingInitialized) return;
    // Set before the work because WriteActivePlaySeconds, called below, returns early while this
    // flag is false.
    m_preciseTimingInitialized = true;

    int64_t ticks = 0;
    std::string savedTicks = engine::PlayerPrefs::GetString(PRECISE_FIRST_OPEN_KEY, "");
    if (engine::TryParseInt64(savedTicks, ticks) && ticks >= 0 && ticks <= engine::DateTime::MaxTicks) {
        m_preciseFirstOpenUtc = TicksToUnixMs(ticks);
    } else {
        // A player from a build without the precise value: the day after the first
        // start, unless that is still ahead of now.
        int64_t now = engine::Time::UtcNowMilliseconds();
        m_preciseFirstOpenUtc = now;
        if (auto day = ParseDay(engine::PlayerPrefs::GetString(FIRST_TIME_KEY, ""))) {
            // First day 19736 gives 19737 * 86400000 = 1705276800000, the midnight that ends it.
            // On the first day itself that midnight is still ahead, so now is kept.
            int64_t estimate = (*day + 1) * kMsPerDay;
            if (estimate < now) m_preciseFirstOpenUtc = estimate;
        }
        engine::PlayerPrefs::SetString(PRECISE_FIRST_OPEN_KEY,
                                       std::to_string(UnixMsToTicks(m_preciseFirstOpenUtc)));
        engine::PlayerPrefs::Save();
    }

    double seconds = 0.0;
    std::string savedSeconds = engine::PlayerPrefs::GetString(ACTIVE_PLAY_SECONDS_KEY, "");
    if (engine::TryParseDouble(savedSeconds, seconds) && std::isfinite(seconds) && seconds >= 0.0) {
        m_activePlaySeconds = seconds;
    } else {
        // Rebuilds the total from the minute counter: 12 saved minutes become 720 seconds, a
        // missing or negative count becomes 0. Without the dirty flag the write would do nothing.
        int32_t minutes = engine::PlayerPrefs::GetInt(COUNT_MINUTE_KEY, 0);
        m_activePlaySeconds = static_cast<double>(minutes > 0 ? minutes : 0) * ONE_MINUTE_SECONDS;
        m_activePlaySecondsDirty = true;
        WriteActivePlaySeconds(true);
    }
}

void KVSDKTime::WriteActivePlaySeconds(bool flush) {
    if (!m_preciseTimingInitialized || !m_activePlaySecondsDirty) return;
    engine::PlayerPrefs::SetString(ACTIVE_PLAY_SECONDS_KEY, engine::ToString(m_activePlaySeconds, "R"));
    m_activePlaySecondsSinceCache = 0.0;
    // The dirty flag is cleared only with a flush, so a value put in the store without one is
    // still written by the next flushing call.
    if (flush) {
        engine::PlayerPrefs::Save();
        m_activePlaySecondsDirty = false;
    }
}

// Saves on the way into pause because a mobile system may end a paused process without a quit
// call.
void KVSDKTime::OnApplicationPause(bool paused) {
    if (paused) {
        m_isApplicationPaused = true;
        WriteActivePlaySeconds(true);
    } else {
        m_isApplicationPaused = false;
        m_skipNextActiveTimeFrame = true;
    }
}

void KVSDKTime::OnApplicationFocus(bool focused) {
    if (!focused) {
        m_hasApplicationFocus = false;
        WriteActivePlaySeconds(true);
    } else {
        m_hasApplicationFocus = true;
        m_skipNextActiveTimeFrame = true;
    }
}

void KVSDKTime::OnApplicationQuit() {
    WriteActivePlaySeconds(true);
}

}  // namespace Korvel::Bundles::Internal
