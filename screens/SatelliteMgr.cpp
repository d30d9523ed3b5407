/*
 * Runs two independent jobs from one per-frame Update: offering visitors through a tip, and
 * keeping the airship in the world on its granted day. For visitors, one clock runs while no tip
 * is shown and leads to RandomGold, and another runs while a tip is up and takes it back.
 * ChooseFigher marks the kind busy, and the flag stays until the tip times out, ResetTip arrives
 * or Reset clears it. For the airship, ShowAirport compares the saved grant with today. Init must
 * load the saves before OnStart makes that comparison.
 */
#include "screens/SatelliteMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Launch.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "framework/WindowMgr.h"
#include "research/ResearcherMgr.h"
#include "screens/AirportCtrl.h"
#include "screens/MainWindow.h"

// Defined here, where AirportCtrl is a complete type; the header only declares it, and the
// unique_ptr needs the full type to destroy it.
SatelliteMgr::SatelliteMgr() = default;

SatelliteMgr::~SatelliteMgr() {
    if (subscribed_ && Send::HasInstance()) Send::UnregisterAll(this);
}

void SatelliteMgr::SetIsShowAirport(bool value) {
    m_IsShowAirport = value;
    LocalSave::SetBool(str_IsShowAirport, value);
}

void SatelliteMgr::SetAirportDate(const std::string& value) {
    m_AirportDate = value;
    LocalSave::SetString(str_AirportDate, value);
}

std::string SatelliteMgr::TodayText() {
    return TimeMgr::LocalNow().Date().ToString();
}

bool SatelliteMgr::IsTipShown() {
    // Only a main screen that exists can show the tip; asking must not create it.
    auto& windows = WindowMgr::Instance().allList;
    auto it = windows.find("MainWindow");
    if (it == windows.end()) return false;
    auto* main = dynamic_cast<MainWindow*>(it->second.Get());
    return main != nullptr && main->IsTipShown();
}

bool SatelliteMgr::IsBusy(FighterType type) const {
    auto it = DicSateInfo.find(type);
    return it != DicSateInfo.end() && it->second;
}

void SatelliteMgr::Init() {
    m_IsShowAirport = LocalSave::GetBool(str_IsShowAirport, false);
    m_AirportDate = LocalSave::GetString(str_AirportDate, "");
    for (FighterType type :
         {FighterType::Satellite, FighterType::Autobots, FighterType::Alien, FighterType::Gold})
        DicSateInfo[type] = false;
    Send::RegisterMsg(SendType::ResetTip, {this, &SatelliteMgr::ResetTip});
    Send::RegisterMsg(SendType::RefreshDaily, {this, &SatelliteMgr::RefreshDaily});
    subscribed_ = true;
}

void SatelliteMgr::Reset() {
    // Only the flags are cleared; the tip clocks, the pick counters and curFighterType carry on
    // across the world change.
    for (auto& [type, busy] : DicSateInfo)
        busy = false;
    if (airportCtrl) airportCtrl->OnWorldReset();
}

void SatelliteMgr::Update() {
    const float dt = engine::Time::deltaTime();
    if (airportCtrl) {
        checkTime += dt;
        if (checkTime > 60.0f) {
            // Subtracting keeps the overshoot: at 60.02 s the next count starts from 0.02, so the
            // checks do not drift.
            checkTime -= 60.0f;
            ShowAirport();
        }
        // Tested again because ShowAirport may just have removed the airship.
        if (airportCtrl) airportCtrl->Update();
    }
    if (IsTipShown()) {
        hideTime += dt;
        if (hideTime >= hideTimeMax) {
            hideTime = 0.0f;
            Send::SendMsg(SendType::HideTip);
            UseFigher(curFighterType, false);
            // Starting at 60 of the 120 s makes the next pick follow after 60 s. A pressed tip
            // skips this: the clock was zeroed at the pick and stood still while the tip was up,
            // so the full 120 s pass.
            curGoldTime = hideBaseGoldTime;
        }
    } else {
        curGoldTime += dt;
        if (curGoldTime >= baseGoldTime) {
            curGoldTime = 0.0f;
            RandomGold();
        }
    }
}

void SatelliteMgr::UseAirport() {
    // The flag is not cleared when the day ends, so it also refuses a grant on any later day.
    if (IsShowAirport()) {
        engine::Log::Info("SatelliteMgr: the airship was granted before; no second airship day");
        return;
    }
    // Both values must be set before ShowAirport, which reads them to decide whether the airship
    // belongs in the world.
    SetIsShowAirport(true);
    SetAirportDate(TodayText());
    ShowAirport();
}

void SatelliteMgr::ShowAirport() {
    const bool belongs = IsShowAirport() && AirportDate() == TodayText();
    if (!belongs) {
        if (airportCtrl) {
            airportCtrl->Clear();
            airportCtrl.reset();
        }
        return;
    }
    if (!airportCtrl) {
        airportCtrl = std::make_unique<AirportCtrl>();
        checkTime = 0.0f;
    }
    // Also reached when the airship already stands, so OnStart is called again at every check on
    // its day.
    airportCtrl->OnStart();
}

void SatelliteMgr::RefreshDaily(const MsgArgs& /*args*/) {
    ShowAirport();
}

void SatelliteMgr::ResetTip(const MsgArgs& args) {
    auto type = Send::Read<FighterType>(args, 0, SendType::ResetTip);
    if (!type) return;
    UseFigher(*type, false);
}

void SatelliteMgr::UseFigher(FighterType type, bool flag) {
    // End only marks the end of the range; storing it would add a false entry to the busy flags.
    if (type == FighterType::End) {
        engine::Log::Warning("SatelliteMgr: End is no visitor kind; ignored");
        return;
    }
    DicSateInfo[type] = flag;
}

void SatelliteMgr::ChooseFigher(FighterType type) {
    UseFigher(type, true);
    hideTime = 0.0f;
    Send::SendMsg(SendType::ShowTip, type);
}

void SatelliteMgr::RandomGold() {
    // On a first launch picks 1 to 3 are satellites, picks 4 to 8 go through State_2, and State_3
    // takes over from the ninth. Otherwise State_3 makes every pick.
    if (Engine::Launch::IsFirstLaunch()) {
        if (SatelliteShowTimes < SatelliteShowTimesMax) {
            curFighterType = FighterType::Satellite;
            ChooseFigher(curFighterType);
            SatelliteShowTimes += 1;
            return;
        }
        if (SatelliteAndAlienTimes < SatelliteAndAlienTimesMax) {
            State_2();
            SatelliteAndAlienTimes += 1;
            return;
        }
    }
    State_3();
}

void SatelliteMgr::State_2() {
    // From Satellite the next kind is Alien, and from Alien it would be Autobots, which wraps to
    // Satellite. With no alien busy, the five picks are Alien, Satellite, Alien, Satellite, Alien.
    FighterType next = static_cast<FighterType>(static_cast<int32_t>(curFighterType) + 1);
    if ((next == FighterType::Alien && IsBusy(FighterType::Alien)) || next == FighterType::Autobots)
        next = FighterType::Satellite;
    // Never past the end of the kinds, whatever the last offer was.
    if (static_cast<int32_t>(next) >= static_cast<int32_t>(FighterType::Autobots))
        next = FighterType::Satellite;
    curFighterType = next;
    ChooseFigher(curFighterType);
}

void SatelliteMgr::State_3() {
    // Steps on from the last kind picked. After a later launch curFighterType starts as Satellite
    // without having been offered, so the first pick is Alien.
    FighterType next = static_cast<FighterType>(static_cast<int32_t>(curFighterType) + 1);
    if (next == FighterType::Alien && IsBusy(FighterType::Alien)) {
        next = FighterType::Autobots;
    } else {
        // With no researcher, Gold moves on to End, and the range check below turns that into
        // Satellite.
        if (next == FighterType::Gold && !ResearcherMgr::Instance().HaveResearcher())
            next = static_cast<FighterType>(static_cast<int32_t>(next) + 1);
        if (static_cast<int32_t>(next) >= static_cast<int32_t>(FighterType::End))
            next = FighterType::Satellite;
    }
    curFighterType = next;
    ChooseFigher(curFighterType);
}
