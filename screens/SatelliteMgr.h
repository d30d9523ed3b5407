#pragma once
// When the main screen offers a visitor, and which kind; and the material airship on the day the sign-in
// granted it.
//
// The visitor tip: after 120 s with no tip a visitor is picked and offered (`ShowTip`); a tip left alone is
// taken back after 120 s (`HideTip`) and the next pick follows 60 s later; a tip the player pressed counts as
// hidden from that frame on, so the next pick follows 120 s after the press. The first run of the game offers
// three satellites, then five picks alternating alien and satellite, then the steady cycle Satellite, Alien,
// Autobots, Gold (Gold only while the research institute has a researcher). An alien whose trip is still
// running is not offered again: Autobots (cycle) or Satellite (first run) takes its place. Busy flags, timers
// and counters live only in memory; a world change clears the busy flags.
//
// The airship: `UseAirport` (the sign-in's material-ship reward) grants it once in the life of the save and
// saves "str_IsShowAirport" (bool) and "str_AirportDate" (the en-US text of that day's midnight). The airship
// stands in the world exactly while both say today; it is checked at start, on every day change and every
// 60 s while it stands, so it leaves within a minute after midnight.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"
#include "screens/FighterType.h"

class AirportCtrl;

class SatelliteMgr : public Singleton<SatelliteMgr> {
    friend class Singleton<SatelliteMgr>;

public:
    static constexpr std::string_view str_IsShowAirport = "str_IsShowAirport";
    static constexpr std::string_view str_AirportDate = "str_AirportDate";

    ~SatelliteMgr() override;

    // Loads the airship saves, adds the busy flags, subscribes the day change and `ResetTip`.
    void Init();
    void OnStart() { ShowAirport(); }
    // Marks every visitor kind as not active (before a world change).
    void Reset();
    void Update();

    // The sign-in's airship reward: once in the life of the save.
    void UseAirport();
    // Creates or removes the airship so that it stands exactly on its day.
    void ShowAirport();
    void RefreshDaily(const MsgArgs& args);
    void ResetTip(const MsgArgs& args);
    // Offers a kind: marks it busy and sends `ShowTip`.
    void ChooseFigher(FighterType type);
    void UseFigher(FighterType type, bool flag);
    // Picks and offers the next visitor.
    void RandomGold();
    void State_2();
    void State_3();

    bool IsShowAirport() const { return m_IsShowAirport; }
    void SetIsShowAirport(bool value);
    const std::string& AirportDate() const { return m_AirportDate; }
    void SetAirportDate(const std::string& value);
    // The en-US text of today's local midnight, as saved in "str_AirportDate".
    static std::string TodayText();
    // Whether the main screen's visitor tip button is shown now.
    static bool IsTipShown();
    bool IsBusy(FighterType type) const;

    std::map<FighterType, bool> DicSateInfo;
    FighterType curFighterType = FighterType::Satellite;
    int32_t SatelliteShowTimes = 0;
    int32_t SatelliteShowTimesMax = 3;
    int32_t SatelliteAndAlienTimes = 0;
    int32_t SatelliteAndAlienTimesMax = 5;
    float curGoldTime = 0.0f;
    float baseGoldTime = 120.0f;
    float hideTime = 0.0f;
    float hideTimeMax = 120.0f;
    float hideBaseGoldTime = 60.0f;
    std::unique_ptr<AirportCtrl> airportCtrl;
    float checkTime = 0.0f;

private:
    SatelliteMgr();

    bool m_IsShowAirport = false;
    std::string m_AirportDate;
    bool subscribed_ = false;
};
