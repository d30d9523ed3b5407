/*
 * Tracks one material from requirement to delivery. SetCost fixes the amount for a level and
 * AddBuildCount books what arrives; both keep the owning unit's missing total and the unreserved
 * rest up to date. Until SetCost has run, the cost is 0.
 */
#include "construction/BuildCurrencyData.h"

#include <algorithm>

#include "construction/BuildItemData.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"

BuildCurrencyData::BuildCurrencyData(const ::ConsumableData& data, ::BuildType type, std::string saveKey,
                                     BuildItemData* owner)
    : ConsumableData(data),
      buildType(type),
      CurrencyType(data.EnumCurrencyType),
      BaseCount(data.ConsumableBase),
      AddCount(data.ConsumableAdd),
      buildItemData(owner),
      SaveKey(std::move(saveKey)) {
    saveKeyCache_ = "BuildCurrencyData_" + SaveKey + "_" + RefEnumName(CurrencyType);
    m_buildCount = LocalSave::GetInt(saveKeyCache_, 0);
}

std::string BuildCurrencyData::GetSaveKey() const {
    return saveKeyCache_;
}

void BuildCurrencyData::SetCost(int32_t level) {
    CostCount = GetCost(level);
    RefreshTaskLeft();
    if (buildItemData != nullptr) buildItemData->RefreshTaskRemain();
}

void BuildCurrencyData::SetBuildCount(int32_t value) {
    if (value == m_buildCount) return;
    m_buildCount = value;
    // The owner's total and the save come before the message, so a listener already reads the new
    // values.
    if (buildItemData != nullptr) buildItemData->RefreshTaskRemain();
    LocalSave::SetInt(GetSaveKey(), value);
    Send::SendMsg(SendType::BuildCurrencyChange, BuildItemData::AsArg(buildItemData));
}

void BuildCurrencyData::AddBuildCount(int32_t count) {
    // With cost 10, delivered 8 and 5 reserved, a delivery of 3 leaves 2 reserved and 10
    // delivered.
    TaskCount = std::max(0, TaskCount - count);
    SetBuildCount(BuildCount() + count);
    if (BuildCount() > CostCount) SetBuildCount(CostCount);
    RefreshTaskLeft();
}

void BuildCurrencyData::RefreshTaskLeft() {
    // Cost 10, delivered 4 and reserved 3 leave 3; the floor of 0 covers reservations beyond the
    // need.
    TaskLeftCount = std::max(0, CostCount - BuildCount() - TaskCount);
}

std::string BuildCurrencyData::GetProgressDes() const {
    return std::to_string(BuildCount()) + "/" + std::to_string(CostCount);
}
