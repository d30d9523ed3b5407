/*
 * Keeps the sign-in state in memory and mirrors each change to LocalSave. Init works out the
 * current day number, counts late launch days and builds one entry per table row, unlocking those
 * whose day has come. TrySign then moves an entry from CanSign to Signed, pays its reward and
 * broadcasts RefreshDaily, which the sign-in window listens to. Init has to run before the queries
 * mean anything, since they all read the list and day number it sets.
 */
#include "screens/SignMgr.h"

#include <cmath>

#include "construction/CurrencyMgr.h"
#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTweens.h"
#include "framework/LocalSave.h"
#include "framework/ResourceType.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "framework/TutorialMgr.h"
#include "framework/WindowMgr.h"
#include "screens/AirShipWindow.h"
#include "screens/SatelliteMgr.h"
#include "workers/WorkerMgr.h"

// The row must not be null, because its Index becomes the day and the day forms the save key. A
// stored number other than CanSign or Signed is treated as SignLock, and so is a day with nothing
// saved.
SignInfo::SignInfo(const RefSign* row) : refSign(row), Day(row->Index) {
    m_signState = static_cast<SignState>(LocalSave::GetInt(Key(), static_cast<int32_t>(SignState::SignLock)));
    if (m_signState != SignState::CanSign && m_signState != SignState::Signed)
        m_signState = SignState::SignLock;
}

std::string SignInfo::Key() const {
    return std::to_string(Day) + "_" + str_signState;
}

void SignInfo::SetSignState(SignState value) {
    m_signState = value;
    LocalSave::SetInt(Key(), static_cast<int32_t>(value));
}

// Rebuilding signInfoList invalidates every SignInfo pointer handed out earlier by GetSignInfo.
void SignMgr::Init() {
    const engine::DateTime today = TimeMgr::LocalNow().Date();
    const std::string todayText = today.ToString();
    engine::DateTime firstDay = today;
    if (auto saved = engine::DateTime::TryParse(LocalSave::GetString(FIRST_OPEN_TIME))) {
        firstDay = saved->Date();
        firstOpenTime = LocalSave::GetString(FIRST_OPEN_TIME);
    } else {
        // Missing or unreadable: today is the first day.
        firstOpenTime = todayText;
        LocalSave::SetString(FIRST_OPEN_TIME, firstOpenTime);
    }
    // Adding 0.5 before the floor rounds to the nearest day, so two midnights 2.96 days apart
    // still count as 3 and lapsedDay becomes 4. A negative difference gives day 1.
    const double days = std::floor((today - firstDay).TotalDays() + 0.5);
    lapsedDay = days < 0.0 ? 1 : static_cast<int32_t>(days) + 1;

    m_ShowGold = LocalSave::GetBool(str_ShowGold, false);
    overTime = LocalSave::GetString(OVER_TIME);
    m_overDay = LocalSave::GetInt(str_overDay, 0);
    // Comparing overTime with today's text limits the count to one per date. On day 8 the first
    // start raises m_overDay from 0 to 1, and a second start that day leaves it at 1.
    if (m_overDay <= MaxOverDay - 1 && lapsedDay > 7 && overTime != todayText) {
        overTime = todayText;
        LocalSave::SetString(OVER_TIME, overTime);
        m_overDay += 1;
        LocalSave::SetInt(str_overDay, m_overDay);
    }

    signInfoList.clear();
    for (const auto& [index, row] : RefSign::cacheMap) {
        SignInfo& info = signInfoList.emplace_back(row.get());
        // Writing the loaded state back also replaces an unrecognised stored number with the
        // SignLock the constructor chose.
        info.SetSignState(info.signState());
        // Only locked days change here, so a signed day stays signed. With lapsedDay 3, locked
        // days 1 to 3 become signable and day 4 stays locked.
        if (info.signState() == SignState::SignLock && info.Day <= lapsedDay)
            info.SetSignState(SignState::CanSign);
    }
}

void SignMgr::Open() {
    canUse = true;
    Send::SendMsg(SendType::RefreshDaily);
}

// An empty list counts as fully signed, which makes CanUse false.
bool SignMgr::AllSign() const {
    for (const SignInfo& info : signInfoList)
        if (info.signState() != SignState::Signed) return false;
    return true;
}

// Gives false once lapsedDay has passed the last day in the table, even if missed days are still
// signable.
bool SignMgr::NowDayCanSign() const {
    for (const SignInfo& info : signInfoList)
        if (info.Day == lapsedDay) return info.signState() == SignState::CanSign;
    return false;
}

// The pointer refers into signInfoList and is valid only until that list is rebuilt. Null means
// the table has no such day.
SignInfo* SignMgr::GetSignInfo(int32_t day) {
    for (SignInfo& info : signInfoList)
        if (info.Day == day) return &info;
    return nullptr;
}

void SignMgr::SetShowGold(bool value) {
    m_ShowGold = value;
    LocalSave::SetBool(str_ShowGold, value);
}

// The tutorial hint is hidden before any check, so even a refused attempt clears it.
bool SignMgr::TrySign(int32_t day) {
    TutorialMgr::Instance().tutorialCtrl.HideAll();
    SignInfo* info = GetSignInfo(day);
    if (info == nullptr) {
        engine::Log::Error("signInfo is null:" + std::to_string(day));
        return false;
    }
    if (info->signState() != SignState::CanSign) return false;
    // The state is saved before the reward is granted, so a repeated call for the same day stops
    // at the check above and pays nothing more.
    info->SetSignState(SignState::Signed);
    const RefSign& row = *info->refSign;
    switch (row.RewardType) {
        case RewardType::Diamond:
            CurrencyMgr::Instance().AddDiamond(static_cast<float>(row.RewardCount));
            Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Diamond);
            break;
        case RewardType::Worker:
            WorkerMgr::Instance().UnlockRob();
            AirShipWindow::OpenThis(RewardType::Worker);
            WindowMgr::Instance().CloseWindow("SignWindow");
            break;
        case RewardType::MaterialShip:
            SatelliteMgr::Instance().UseAirport();
            AirShipWindow::OpenThis(RewardType::MaterialShip);
            WindowMgr::Instance().CloseWindow("SignWindow");
            break;
        case RewardType::GoldStatue: {
            if (!m_ShowGold) SetShowGold(true);
            FactoryView* view = FactoryViewMgr::Instance().currentFactoryView;
            // Both the factory view and its statue can be absent; the camera move is then skipped,
            // while the ShowGold flag is already stored.
            engine::Transform* statue = view != nullptr ? view->transGoldStatue.Get() : nullptr;
            if (statue != nullptr)
                Send::SendMsg(SendType::MoveCameraLook, statue->position(), std::string("GoldStatue"));
            if (engine::Camera* cam = engine::Camera::main()) engine::DOFieldOfView(cam, 27.0f, 0.35f);
            WindowMgr::Instance().CloseWindow("SignWindow");
            break;
        }
        case RewardType::Coin:
        case RewardType::Item:
            break;
    }
    // Sent after the state change, so listeners that read the list see the day as signed.
    Send::SendMsg(SendType::RefreshDaily);
    return true;
}
