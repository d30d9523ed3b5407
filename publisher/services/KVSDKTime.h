#pragma once
// The service layer's clock of the player's life: the day of first start, minutes of play counted in game
// time (with the "minutes" events), active foreground seconds counted in real time, and the precise first
// open. All of it is kept in the preference store and survives restarts. One per process, created by the
// service start-up on the main thread; the counters are read and written on the main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "publisher/services/SingletonMonoBehavior.h"

namespace Korvel::Bundles::Internal {

class KVSDKTime : public SingletonMonoBehavior<KVSDKTime> {
public:
    static constexpr const char* kSingletonName = "KVSDKTime";
    static constexpr const char* TAG = "[KVSDKTime]";
    static constexpr int32_t MINUTES = 60;
    static constexpr int32_t TEN_MINUTE_CUTDOWN = 10;
    static constexpr int32_t TIME_LIMIT = 300;
    static constexpr int32_t MAX_TIME = 49;
    static constexpr double ACTIVE_TIME_SAVE_INTERVAL_SECONDS = 300.0;
    static constexpr double ONE_MINUTE_SECONDS = 60.0;
    static constexpr double ONE_HOUR_SECONDS = 3600.0;
    static constexpr double ACTIVE_PLAY_FLUSH_BOUNDARY_SECONDS[] = {600, 1200, 1800, 2700, 3600, 7200, 10800};
    static constexpr const char* MINUTES_EVENT = "minutes";
    static constexpr const char* TEN_MINUTES_EVENT = "minutes_10";
    static constexpr const char* THOUSAND_MINUTES_EVENT = "minutes_thousand";

    static constexpr const char* FIRST_TIME_KEY = "KVSDK_FIRST_TIME_KEY";
    static constexpr const char* COUNT_MINUTE_KEY = "KVSDK_COUNT_MINUTE_KEY";
    static constexpr const char* COUNT_TEN_MINUTE_KEY = "COUNT_TEN_MINUTE_KEY";
    static constexpr const char* COUNT_DAY_KEY = "KVSDK_COUNT_DAY_KEY";
    static constexpr const char* PRECISE_FIRST_OPEN_KEY = "KVSDK_PRECISE_FIRST_OPEN_UTC_TICKS";
    static constexpr const char* ACTIVE_PLAY_SECONDS_KEY = "KVSDK_ACTIVE_PLAY_SECONDS";

    // 100-nanosecond ticks since 0001-01-01 UTC.
    static int64_t UnixMsToTicks(int64_t unixMs);
    static int64_t TicksToUnixMs(int64_t ticks);
    // A day (days since 1970-01-01) as en-US date-and-time text at midnight, and back (date part only).
    static std::string FormatDay(int64_t day);
    static std::optional<int64_t> ParseDay(const std::string& text);

    int32_t LivingDays();
    double ActivePlaySeconds();
    int64_t PreciseFirstOpenUtc();  // unix milliseconds, UTC

    int32_t CountMinutes() const { return m_countMinutes; }
    void SetCountMinutes(int32_t v);
    int32_t Count10Minutes() const { return m_count10Minutes; }
    void SetCount10Minutes(int32_t v);
    int32_t CountDayKey() const { return m_countDayKey; }
    void SetCountDayKey(int32_t v);
    int64_t FirstTime() const { return m_firstTime; }  // day index
    void SetFirstTime(int64_t day);

protected:
    bool OnSingletonCreate() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static int64_t Today();
    int32_t DayIndex() const;
    void SendMinuteEvents();
    void CountActiveTime();
    void LoadPreciseValues();
    void WriteActivePlaySeconds(bool flush);
    int64_t LoadFirstDay() const;

    int32_t m_countMinutes = -1;
    int32_t m_count10Minutes = -1;
    int64_t m_firstTime = 0;
    bool m_firstTimeLoaded = false;
    bool m_preciseTimingInitialized = false;
    int64_t m_preciseFirstOpenUtc = 0;
    double m_activePlaySeconds = 0.0;
    double m_activePlaySecondsSinceCache = 0.0;
    bool m_activePlaySecondsDirty = false;
    bool m_isApplicationPaused = false;
    bool m_hasApplicationFocus = true;
    bool m_skipNextActiveTimeFrame = false;
    int32_t m_countDayKey = 0;
    float countTime = 0.0f;
};

}  // namespace Korvel::Bundles::Internal
