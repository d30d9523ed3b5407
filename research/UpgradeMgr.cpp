/*
 * Owns the upgrades and turns their levels into effects that others receive as messages. Init
 * builds the list from the table and must run first, since the other passes walk that list.
 * OnStart announces and applies every upgrade; after that, Upgrade takes the payment, raises the
 * level and applies the one upgrade that changed. m_CurrentUpgradeValues remembers the last value
 * of each type for callers that ask instead of listening.
 */
#include "research/UpgradeMgr.h"

#include <string>

#include "construction/CurrencyMgr.h"
#include "engine/core/Arg.h"
#include "engine/core/Log.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"
#include "framework/Send.h"
#include "research/RefUpgrade.h"
#include "research/ResearchRegistration.h"

void UpgradeMgr::Init() {
    RegisterResearchComponents();
    InitializeUpgradeData();
    LoadUpgradeData();
}

void UpgradeMgr::InitializeUpgradeData() {
    // Clearing destroys the old UpgradeInfo objects, so pointers handed out earlier, such as those
    // held by window rows, must be set again afterwards.
    m_UpgradeInfoList.clear();
    for (const auto& [type, row] : RefUpgrade::cacheMap) {
        m_UpgradeInfoList.push_back(std::make_unique<UpgradeInfo>(row->UpgradeType, row->Name, row->MaxLevel,
                                                                  row->Description, row->IconName));
    }
}

// Fills the values without sending, so GetCurrentUpgradeValue already answers between Init and
// OnStart.
void UpgradeMgr::LoadUpgradeData() {
    for (const auto& info : m_UpgradeInfoList)
        m_CurrentUpgradeValues[info->m_Type] = info->GetValue(info->Level());
}

void UpgradeMgr::OnStart() {
    // All announcements go out before the first effect message.
    for (const auto& info : m_UpgradeInfoList)
        info->Unlock();
    ApplyAllUpgradeEffects();
}

// Resets levels and flags only; the remembered values and the listeners keep the old effects until
// ApplyAllUpgradeEffects runs again.
void UpgradeMgr::OnReset() {
    for (const auto& info : m_UpgradeInfoList)
        info->OnReset();
}

void UpgradeMgr::ApplyAllUpgradeEffects() {
    for (const auto& info : m_UpgradeInfoList)
        ApplyUpgradeEffect(info.get());
}

void UpgradeMgr::ApplyUpgradeEffect(UpgradeInfo* _info) {
    if (_info == nullptr) return;
    const float value = _info->GetValue(_info->Level());
    // Stored before the message goes out, so a receiver that asks for the current value gets the
    // new one.
    m_CurrentUpgradeValues[_info->m_Type] = value;
    // A new upgrade type needs its own case here; without one its value is stored but no message
    // is sent.
    switch (_info->m_Type) {
        case UpgradeType::WorkerSpeed:
            ApplyWorkerSpeedUpgrade(value);
            break;
        case UpgradeType::WorkerCapacity:
            // A table value of 2.9 is sent as 2, while m_CurrentUpgradeValues keeps 2.9.
            ApplyWorkerCapacityUpgrade(static_cast<int32_t>(value));  // truncated toward zero
            break;
        case UpgradeType::ResearcherIncome:
            ApplyResearcherIncomeUpgrade(value);
            break;
        case UpgradeType::ResearcherSpeed:
            ApplyResearcherSpeedUpgrade(value);
            break;
    }
}

bool UpgradeMgr::Upgrade(UpgradeType _type) {
    UpgradeInfo* info = GetUpgradeInfoByType(_type);
    if (info == nullptr) {
        engine::Log::Error(
            engine::Format("升级失败：找不到类型为{0}的升级项", std::string(engine::EnumName(_type))));
        return false;
    }
    const float coins = CurrencyMgr::Instance().Coin();
    // Read before LevelUp, which moves the price on: buying at level 2 costs row 2, and the next
    // purchase reads row 3.
    const float cost = info->GetCost(info->Level());
    if (info->Level() < info->m_MaxLevel && coins >= cost) {
        CurrencyMgr::Instance().AddCoin(-cost);
        info->LevelUp();
        ApplyUpgradeEffect(info);
        // Sent last, when wallet, level and effect are all up to date, so a listener can redraw
        // from the final state.
        Send::SendMsg(SendType::UpgradeComplete, engine::Arg::Box(info, "UpgradeInfo"));
        return true;
    }
    engine::Log::Info(
        engine::Format("升级失败：等级已满或金币不足，当前等级:{0}，最大等级:{1}，需要金币:{2}，当前金币:{3}",
                       info->Level(), info->m_MaxLevel, cost, coins));
    return false;
}

bool UpgradeMgr::CanUpgrade() const {
    const float coins = CurrencyMgr::Instance().Coin();
    for (const auto& info : m_UpgradeInfoList) {
        if (info->CanUpgrade(coins)) return true;
    }
    return false;
}

UpgradeInfo* UpgradeMgr::GetUpgradeInfoByType(UpgradeType _type) const {
    for (const auto& info : m_UpgradeInfoList) {
        if (info->m_Type == _type) return info.get();
    }
    return nullptr;
}

// Looks up with find, because operator[] would add an entry for an unknown type.
float UpgradeMgr::GetCurrentUpgradeValue(UpgradeType _type) const {
    auto hit = m_CurrentUpgradeValues.find(_type);
    return hit != m_CurrentUpgradeValues.end() ? hit->second : 0.0f;
}

// The value is the whole effect of the level, not the step up from the previous one.
void UpgradeMgr::ApplyWorkerSpeedUpgrade(float _speedMultiplier) {
    Send::SendMsg(SendType::ApplyWorkerSpeedUpgrade, _speedMultiplier);
}

void UpgradeMgr::ApplyWorkerCapacityUpgrade(int32_t _capacity) {
    Send::SendMsg(SendType::ApplyWorkerCapacityUpgrade, _capacity);
}

void UpgradeMgr::ApplyResearcherIncomeUpgrade(float _incomeMultiplier) {
    Send::SendMsg(SendType::ApplyResearcherIncomeUpgrade, _incomeMultiplier);
}

void UpgradeMgr::ApplyResearcherSpeedUpgrade(float _speedMultiplier) {
    Send::SendMsg(SendType::ApplyResearcherSpeedUpgrade, _speedMultiplier);
}
