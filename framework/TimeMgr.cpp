/*
 * Compares the device's local date with the last counted day and turns the difference into a
 * countdown and a once-a-day event. Init has to load the saved day before the first Update, which
 * ticks at once because `secondTime` starts at 1. The tick's countdown text runs the day check
 * itself, so asking for that text can send `RefreshDaily` and save a new day.
 */
#include "framework/TimeMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "screens/MyAdManager.h"

namespace {

// Integer division with the remainder rounded half to even, so stamps never lose precision to floats.
int64_t DivideRoundEven(int64_t value, int64_t divisor) {
    int64_t q = value / divisor;
    int64_t r = value % divisor;
    // Division truncates towards zero, so a negative remainder is moved to the floor form first:
    // -1500 by 1000 goes from -1 rest -500 to -2 rest 500, and the tie stays on the even -2.
    if (r < 0) {
        r += divisor;
        --q;
    }
    if (r * 2 > divisor || (r * 2 == divisor && (q % 2 != 0))) ++q;
    return q;
}

}  // namespace

engine::DateTime TimeMgr::LocalNow() {
    return engine::DateTime::FromUnixMilliseconds(engine::Time::LocalNowMilliseconds(),
                                                  engine::DateTimeKind::Local);
}

void TimeMgr::Init() {
    engine::DateTime yesterday = LocalNow().Date().AddDays(-1);
    // Set before the key is read, so a missing and an unreadable day both leave yesterday.
    m_lastDateTime = yesterday;
    if (!LocalSave::HasKey(LAST_DATE_TIME)) return;
    std::string saved = LocalSave::GetString(LAST_DATE_TIME);
    if (auto parsed = engine::DateTime::TryParse(saved)) {
        m_lastDateTime = *parsed;
    } else {
        // A damaged day counts as none: the player gets today's daily bonuses rather than none for ever.
        engine::Log::Warning("TimeMgr: LAST_DATE_TIME \"" + saved +
                             "\" is not a date; counting today as a new day");
    }
}

void TimeMgr::Update() {
    secondTime += engine::Time::deltaTime();
    if (secondTime >= 1.0f) {
        secondTime = 0.0f;
        // The text is built before the send, so on a new day `RefreshDaily` goes out ahead of this
        // message.
        Send::SendMsg(SendType::RefreshRewardPlusTime, GetNexDayIntervalDes());
    }
}

int64_t TimeMgr::GetTimeStamp(bool bflag) const {
    int64_t ms = engine::Time::UtcNowMilliseconds();
    return bflag ? DivideRoundEven(ms, 1000) : ms;
}

int64_t TimeMgr::GetTimeStamp(const engine::DateTime& date, bool bflag) {
    int64_t ticks = date.Ticks() - engine::DateTime::UnixEpochTicks;
    return DivideRoundEven(ticks,
                           bflag ? engine::TimeSpan::TicksPerSecond : engine::TimeSpan::TicksPerMillisecond);
}

std::string TimeMgr::SpanToMidnight() const {
    // Reaches midnight only while the stored value is today at 00:00, as the day check saves it:
    // at 21:30 this leaves 02:30:00.
    engine::TimeSpan left = m_lastDateTime.AddDays(1) - LocalNow();
    return left.ToString("hh\\:mm\\:ss");
}

std::string TimeMgr::GetNexDayIntervalDes() {
    // `dayInterval` is still 1 or more while `RefreshDaily` is being sent, so a handler asking for
    // the text gets zeros instead of starting the day check again.
    if (dayInterval >= 1 || IsDayInterval()) return "00:00:00";
    return SpanToMidnight();
}

std::string TimeMgr::GetNexDayInterval() {
    return SpanToMidnight();
}

std::string TimeMgr::GetTimeDesc() const {
    return LocalNow().ToString();
}

bool TimeMgr::IsDayInterval() {
    // Three days away give 3 but still one `RefreshDaily`; a clock set back gives a negative count
    // and nothing happens.
    dayInterval = (LocalNow().Date() - m_lastDateTime).Days();
    if (dayInterval < 1) return false;
    Send::SendMsg(SendType::RefreshDaily);  // handlers still read the old day
    SetLastDateTime(LocalNow().Date());
    dayInterval = 0;
    MyAdManager::ResetRewardPlusCount();
    return true;
}

void TimeMgr::SetLastDateTime(const engine::DateTime& value) {
    m_lastDateTime = value;
    LocalSave::SetString(LAST_DATE_TIME, value.ToString());
}
