#pragma once
// One material requirement of a construction unit: how much of the material the current level costs and how
// much workers have delivered so far (saved at every change and announced with BuildCurrencyChange).
#include <cstdint>
#include <string>

#include "construction/BuildingState.h"
#include "construction/ConsumableData.h"

class BuildItemData;

class BuildCurrencyData {
public:
    BuildCurrencyData(const ::ConsumableData& data, ::BuildType buildType, std::string saveKey,
                      BuildItemData* buildItemData);
    virtual ~BuildCurrencyData() = default;

    // "BuildCurrencyData_{SaveKey}_{material}": the key of the delivered amount.
    virtual std::string GetSaveKey() const;
    // The cost for a level: BaseCount + level x AddCount.
    virtual void SetCost(int32_t level);
    virtual bool IsBuildComplete() const { return BuildCount() >= CostCount; }

    // The cost a level would have, changing nothing (the build lists show next-level costs with it).
    int32_t GetCost(int32_t level) const { return BaseCount + level * AddCount; }

    int32_t BuildCount() const { return m_buildCount; }
    // Stores, saves and announces a changed amount; an equal value does nothing.
    void SetBuildCount(int32_t value);
    // A delivery of `count` units, capped at the cost.
    void AddBuildCount(int32_t count);
    // Sets the missing amount beyond the reservations again.
    void RefreshTaskLeft();
    // "{delivered}/{required}".
    std::string GetProgressDes() const;

    ::ConsumableData ConsumableData;
    ::BuildType buildType;
    EnumCurrencyType CurrencyType;
    // Written by SetCost only: the owning unit keeps its missing total in step with it.
    int32_t CostCount = 0;
    int32_t TaskCount = 0;
    int32_t TaskLeftCount = 0;
    int32_t BaseCount = 0;
    int32_t AddCount = 0;
    BuildItemData* buildItemData;
    std::string SaveKey;

private:
    int32_t m_buildCount = 0;
    std::string saveKeyCache_;
};
