#include "research/UpgradeInfo.h"

#include <algorithm>
#include <utility>

#include "construction/FactoryMgr.h"
#include "engine/core/Log.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "research/RefUpgradeLevelCost.h"
#include "research/RefUpgradeLevelStatus.h"

namespace {

// The column of `type` in a level row; 0 (and a log line naming the table and level) without the row.
template <class Row>
float LevelCell(const char* table, int32_t level, UpgradeType type) {
    const Row* row = Row::cacheMap.Find(level);
    if (row == nullptr) {
        engine::Log::Error(engine::Format("UpgradeInfo: {0} has no row for level {1} ({2}); read as 0", table,
                                          level, std::string(engine::EnumName(type))));
        return 0.0f;
    }
    auto cell = row->DicFacilityLevelData.find(type);
    return cell != row->DicFacilityLevelData.end() ? cell->second : 0.0f;
}

}  // namespace

UpgradeInfo::UpgradeInfo(UpgradeType _type, std::string _name, int32_t _maxLevel, std::string _description,
                         std::string _iconName)
    : m_Type(_type),
      m_Name(std::move(_name)),
      m_MaxLevel(_maxLevel),
      m_Description(std::move(_description)),
      m_IconName(std::move(_iconName)) {
    const int32_t saved = LocalSave::GetInt(GetSaveKey(m_Key), 1);
    // A saved level outside 1..max (a table that lowered the maximum, a damaged store) would read rows the
    // upgrade never stands at; it is read as the nearest level, and the store keeps its value until the next
    // purchase or reset writes one.
    m_Level = std::clamp(saved, 1, std::max(1, m_MaxLevel));
    if (m_Level != saved) {
        engine::Log::Warning(
            engine::Format("UpgradeInfo: saved level {0} of {1} is outside 1..{2}; read as {3}", saved,
                           std::string(engine::EnumName(m_Type)), m_MaxLevel, m_Level));
    }
    m_isUnlock = LocalSave::GetBool(GetSaveKey(ISUNLOCK_KEY), false);
}

const std::string& UpgradeInfo::GetSaveKey(std::string_view _key) {
    auto hit = m_SaveKeyCache.find(_key);
    if (hit != m_SaveKeyCache.end()) return hit->second;
    std::string key = engine::Format("{0}_{1}_{2}", UPGRADE_KEY, std::string(engine::EnumName(m_Type)), _key);
    return m_SaveKeyCache.emplace(std::string(_key), std::move(key)).first->second;
}

float UpgradeInfo::GetCost(int32_t level) const {
    return LevelCell<RefUpgradeLevelCost>("upgradelevelcost", level, m_Type);
}

float UpgradeInfo::GetValue(int32_t level) const {
    return LevelCell<RefUpgradeLevelStatus>("upgradelevelstatus", level, m_Type);
}

void UpgradeInfo::SetLevel(int32_t value) {
    m_Level = value;
    LocalSave::SetInt(GetSaveKey(m_Key), value);
}

void UpgradeInfo::SetIsUnlock(bool value) {
    m_isUnlock = value;
    LocalSave::SetBool(GetSaveKey(ISUNLOCK_KEY), value);
}

void UpgradeInfo::Unlock() {
    if (m_isUnlock) return;
    SetIsUnlock(true);
    Send::SendMsg(SendType::UpgradeLvInit, FactoryMgr::Instance().GetWorldID(), m_Type, m_Level);
}

void UpgradeInfo::LevelUp() {
    if (m_Level >= m_MaxLevel) return;
    SetLevel(m_Level + 1);
    Send::SendMsg(SendType::UpgradeLvUp, FactoryMgr::Instance().GetWorldID(), m_Type, m_Level);
}

void UpgradeInfo::OnReset() {
    SetIsUnlock(false);
    SetLevel(1);
}
