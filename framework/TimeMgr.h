#pragma once
// The game's view of the device's local clock: Unix time stamps, a one-second tick that announces the time
// left until local midnight (`RefreshRewardPlusTime`), and the day change, which it saves under
// "LAST_DATE_TIME" and announces with `RefreshDaily`. There is no server time: every date comes from the
// device, so a player who sets the clock back simply waits longer for the next day.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"
#include "framework/Singleton.h"

class TimeMgr : public Singleton<TimeMgr> {
    friend class Singleton<TimeMgr>;

public:
    static constexpr std::string_view LAST_DATE_TIME = "LAST_DATE_TIME";

    // Reads the saved day; without one (or with one that does not read as a date) the last day is yesterday,
    // so the first tick announces a new day.
    void Init();
    // Called every frame by the boot object: once a second of game time (the remainder dropped) it sends
    // `RefreshRewardPlusTime` with the time left until midnight.
    void Update();
    void Clear() {}

    // Unix time now (UTC): seconds when `bflag`, else milliseconds; halves round to even.
    int64_t GetTimeStamp(bool bflag = true) const;
    // The same for a given date and time, taken as it stands (no zone conversion).
    static int64_t GetTimeStamp(const engine::DateTime& date, bool bflag);

    // "hh:mm:ss" until local midnight, after the day check ("00:00:00" on a new day).
    std::string GetNexDayIntervalDes();
    std::string GetNexDayInterval();
    // The local date and time now, in en-US form.
    std::string GetTimeDesc() const;
    // The day check: on a new local day sends `RefreshDaily`, saves today and resets the daily bonus counts.
    bool IsDayInterval();

    engine::DateTime LastDateTime() const { return m_lastDateTime; }
    void SetLastDateTime(const engine::DateTime& value);

    // Local date and time now, from the engine clock.
    static engine::DateTime LocalNow();

    int32_t dayInterval = 0;
    float secondTime = 1.0f;

private:
    TimeMgr() = default;
    std::string SpanToMidnight() const;

    engine::DateTime m_lastDateTime;
};
