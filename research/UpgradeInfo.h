#pragma once
// One coin-bought upgrade: its table row, its current level (1 to the maximum) and whether its unlock has
// been announced. Both are saved under "UPGRADE_KEY_<type>_<suffix>" (suffixes "LEVEL" and "ISUNLOCK_KEY");
// the keys hold no world id, so every world reads the same saved level.
//
// Prices and effects come from the two level tables, read at the level asked for; a level with no row reads
// 0 and logs which row is missing.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "research/UpgradeType.h"

class UpgradeInfo {
public:
    static constexpr std::string_view UPGRADE_KEY = "UPGRADE_KEY";
    static constexpr std::string_view ISUNLOCK_KEY = "ISUNLOCK_KEY";

    // Keeps the row values and reads the saved level (default 1) and unlock flag (default false).
    UpgradeInfo(UpgradeType _type, std::string _name, int32_t _maxLevel, std::string _description,
                std::string _iconName);

    // The full save key of a suffix ("UPGRADE_KEY_WorkerSpeed_LEVEL"), built once per suffix.
    const std::string& GetSaveKey(std::string_view _key);

    // The coin price of buying the next level while at `level`, and the effect at `level`.
    float GetCost(int32_t level) const;
    float GetValue(int32_t level) const;

    // Announces the upgrade once (saved): UpgradeLvInit with the world id, the type and the level.
    void Unlock();
    void OnStart() { Unlock(); }
    // One level up (saved), announced with UpgradeLvUp; nothing at the maximum. Charges nothing.
    void LevelUp();
    // The world change: back to level 1 and not announced, saved at once so that a restart in the new world
    // does not bring the old levels back.
    void OnReset();

    int32_t Level() const { return m_Level; }
    void SetLevel(int32_t value);
    bool IsUnlock() const { return m_isUnlock; }
    void SetIsUnlock(bool value);

    float GetCurrentValue() const { return GetValue(m_Level); }
    float GetCurrentCost() const { return GetCost(m_Level); }
    // The effect one level up, or the current one at the maximum.
    float GetNextLevelValue() const {
        return m_Level < m_MaxLevel ? GetValue(m_Level + 1) : GetValue(m_Level);
    }
    float GetProgressPercentage() const {
        return m_MaxLevel > 0 ? static_cast<float>(m_Level) / static_cast<float>(m_MaxLevel) : 0.0f;
    }
    // Below the maximum and the coins cover the price of the current level (equality is enough).
    bool CanUpgrade(float _currentCoin) const {
        return m_Level < m_MaxLevel && _currentCoin >= GetCurrentCost();
    }

    UpgradeType m_Type;
    std::string m_Name;
    std::string m_Key = "LEVEL";
    int32_t m_Level = 1;
    bool m_isUnlock = false;
    int32_t m_MaxLevel = 0;
    std::string m_Description;
    std::string m_IconName;
    std::map<std::string, std::string, std::less<>> m_SaveKeyCache;
};
