#include "publisher/services/KVSDKTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "publisher/services/KVMilestoneTracker.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal {
namespace {

constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
constexpr int64_t kMsPerDay = 86400000LL;
// Latest tick count a date may hold (9999-12-31 23:59:59.9999999).
constexpr int64_t kMaxTicks = 3155378975999999999LL;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Civil date from days since 1970-01-01 and back (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool ParseInt64(const std::string& text, int64_t& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return !text.empty() && r.ec == std::errc() && r.ptr == e;
}

bool ParseDouble(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return !text.empty() && r.ec == std::errc() && r.ptr == e;
}

std::string RoundTrip(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

int64_t KVSDKTime::UnixMsToTicks(int64_t unixMs) {
    return unixMs * 10000 + kTicksAtUnixEpoch;
}
int64_t KVSDKTime::TicksToUnixMs(int64_t ticks) {
    return FloorDiv(ticks - kTicksAtUnixEpoch, 10000);
}

std::string KVSDKTime::FormatDay(int64_t day) {
    int64_t y;
    unsigned m, d;
    CivilFromDays(day, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%u/%u/%lld 12:00:00 AM", m, d, static_cast<long long>(y));
    return buf;
}

std::optional<int64_t> KVSDKTime::ParseDay(const std::string& text) {
    unsigned m = 0, d = 0;
    long long y = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%u/%u/%lld%n", &m, &d, &y, &used) != 3) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1 || y > 9999) return std::nullopt;
    int64_t day = DaysFromCivil(y, m, d);
    int64_t cy;
    unsigned cm, cd;
    CivilFromDays(day, cy, cm, cd);
    if (cm != m || cd != d) return std::nullopt;  // 2/30 and the like
    std::string rest = text.substr(static_cast<size_t>(used));
    if (!rest.empty() && rest[0] != ' ') return std::nullopt;
    return day;
}

int64_t KVSDKTime::Today() {
    return FloorDiv(engine::Time::UtcNowMilliseconds(), kMsPerDay);
}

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
    if (m_countDayKey <= 0) SetCountDayKey(DayIndex());
}

void KVSDKTime::Update() {
    countTime += engine::Time::deltaTime();
    if (countTime >= static_cast<float>(MINUTES)) {
        countTime = 0.0f;
        SetCountMinutes(m_countMinutes + 1);
        Analytics::KVMilestoneTracker::OnActiveMinutes(m_countMinutes);
        if (m_countMinutes % TEN_MINUTE_CUTDOWN == 0) {
            SetCount10Minutes(m_count10Minutes + 1);
            SDKBundle::TrackSingularCustomEvent(TEN_MINUTES_EVENT, {});
        }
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
        if (before < boundary && m_activePlaySeconds >= boundary) crossed = true;
    }
    if (crossed || m_activePlaySecondsSinceCache >= ACTIVE_TIME_SAVE_INTERVAL_SECONDS)
        WriteActivePlaySeconds(true);
}

void KVSDKTime::LoadPreciseValues() {
    if (m_preciseTimingInitialized) return;
    m_preciseTimingInitialized = true;

    int64_t ticks = 0;
    std::string savedTicks = engine::PlayerPrefs::GetString(PRECISE_FIRST_OPEN_KEY, "");
    if (ParseInt64(savedTicks, ticks) && ticks >= 0 && ticks <= kMaxTicks) {
        m_preciseFirstOpenUtc = TicksToUnixMs(ticks);
    } else {
        // A player from a build without the precise value: the day after the first
        // start, unless that is still ahead of now.
        int64_t now = engine::Time::UtcNowMilliseconds();
        m_preciseFirstOpenUtc = now;
        if (auto day = ParseDay(engine::PlayerPrefs::GetString(FIRST_TIME_KEY, ""))) {
            int64_t estimate = (*day + 1) * kMsPerDay;
            if (estimate < now) m_preciseFirstOpenUtc = estimate;
        }
        engine::PlayerPrefs::SetString(PRECISE_FIRST_OPEN_KEY,
                                       std::to_string(UnixMsToTicks(m_preciseFirstOpenUtc)));
        engine::PlayerPrefs::Save();
    }

    double seconds = 0.0;
    std::string savedSeconds = engine::PlayerPrefs::GetString(ACTIVE_PLAY_SECONDS_KEY, "");
    if (ParseDouble(savedSeconds, seconds) && std::isfinite(seconds) && seconds >= 0.0) {
        m_activePlaySeconds = seconds;
    } else {
        int32_t minutes = engine::PlayerPrefs::GetInt(COUNT_MINUTE_KEY, 0);
        m_activePlaySeconds = static_cast<double>(minutes > 0 ? minutes : 0) * ONE_MINUTE_SECONDS;
        m_activePlaySecondsDirty = true;
        WriteActivePlaySeconds(true);
    }
}

void KVSDKTime::WriteActivePlaySeconds(bool flush) {
    if (!m_preciseTimingInitialized || !m_activePlaySecondsDirty) return;
    engine::PlayerPrefs::SetString(ACTIVE_PLAY_SECONDS_KEY, RoundTrip(m_activePlaySeconds));
    m_activePlaySecondsSinceCache = 0.0;
    if (flush) {
        engine::PlayerPrefs::Save();
        m_activePlaySecondsDirty = false;
    }
}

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
