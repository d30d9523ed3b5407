#pragma once
// The four coin-bought upgrades, in the upgrade table's row order (also the order of the upgrade window's
// rows and of every pass here). Buying a level pays from the wallet and sends, in this order: CoinChange (the
// wallet), UpgradeLvUp, the upgrade's effect message, UpgradeComplete.
//
// Workers and researchers learn the effects only from the messages ApplyWorkerSpeedUpgrade (float),
// ApplyWorkerCapacityUpgrade (int, the table value truncated toward zero), ApplyResearcherIncomeUpgrade and
// ApplyResearcherSpeedUpgrade (float). The start pass sends all four, so every world starts from the current
// levels; the world change puts every upgrade back to level 1, not yet announced.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "research/UpgradeInfo.h"

class UpgradeMgr : public Singleton<UpgradeMgr> {
    friend class Singleton<UpgradeMgr>;

public:
    // Builds the upgrades from the table and the store and notes their current values; sends nothing.
    void Init();
    // Announces every upgrade not announced yet (UpgradeLvInit), then sends the four effects.
    void OnStart();
    // The world change: every upgrade back to level 1 and not announced (saved).
    void OnReset();

    void InitializeUpgradeData();
    void LoadUpgradeData();
    void ApplyAllUpgradeEffects();
    void ApplyUpgradeEffect(UpgradeInfo* _info);

    // Buys one level of `_type`; false (with a log line) for an unknown type, the maximum level or too few
    // coins.
    bool Upgrade(UpgradeType _type);
    // Some upgrade below its maximum whose price the wallet covers.
    bool CanUpgrade() const;

    UpgradeInfo* GetUpgradeInfoByType(UpgradeType _type) const;
    const std::vector<std::unique_ptr<UpgradeInfo>>& GetAllUpgradeInfo() const { return m_UpgradeInfoList; }
    // The value last applied, 0 for an upgrade never applied.
    float GetCurrentUpgradeValue(UpgradeType _type) const;

    void ApplyWorkerSpeedUpgrade(float _speedMultiplier);
    void ApplyWorkerCapacityUpgrade(int32_t _capacity);
    void ApplyResearcherIncomeUpgrade(float _incomeMultiplier);
    void ApplyResearcherSpeedUpgrade(float _speedMultiplier);

    std::vector<std::unique_ptr<UpgradeInfo>> m_UpgradeInfoList;
    std::map<UpgradeType, float> m_CurrentUpgradeValues;

private:
    UpgradeMgr() = default;
};
