#pragma once
// The construction unit every building part and facility level passes through: the build state, one
// material requirement per material, and the build time that follows the last delivery. Workers deliver
// one unit at a time; once everything is in, the unit waits out its build time, completes, lets its owner
// react and announces BuildTaskFinish.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "construction/BuildCurrencyData.h"
#include "construction/BuildingState.h"
#include "construction/IBuildData.h"
#include "engine/core/Arg.h"
#include "framework/OrderedDictionary.h"

class BuildingItemData;
class FacilityData;

class BuildItemData {
public:
    BuildItemData(std::string stateSaveKey, IBuildData* buildData, float buildTime,
                  BuildingState defaultStateValue);
    BuildItemData(const BuildItemData&) = delete;
    BuildItemData& operator=(const BuildItemData&) = delete;

    // How a unit travels on the message bus (BuildCurrencyChange, WaitBuildTimeChange, BuildTaskFinish,
    // RefreshBuildStateView): a borrowed pointer boxed with its type; readers take `BuildItemData*`.
    static engine::Arg AsArg(BuildItemData* unit) { return engine::Arg::Box(unit, "BuildItemData"); }

    BuildingState State() const { return m_state; }
    // Stores the state at once under the owner's key.
    void SetState(BuildingState value);

    // The owner seen as a building part or as a facility; null when it is the other kind.
    BuildingItemData* buildingItemData();
    FacilityData* facilityData();

    void ClearBuildCurrencyData();
    // Adds a requirement, or sums the entry into the requirement of the same material.
    void AddBuildCurrencyData(const ConsumableData& data);
    BuildCurrencyData* Find(EnumCurrencyType type) const { return BuildDataDic.Find(type); }

    // A worker's delivery; ignored outside Building and for a material the unit does not need.
    void AddCurrency(EnumCurrencyType type, int32_t count);

    // Per frame, in this order: all delivered -> WaitBuildOver (or complete, for a meteorite stage); then the
    // build time runs and completes the unit.
    void CheckCount();
    void CheckBuildOver(float deltaTime);
    // Completes the unit now (also the advert boost), missing materials and build time included.
    void BuildComplete();
    // Every requirement filled to its cost.
    void DataMax();

    // Units still missing over all materials (cost minus delivered, summed); kept up to date by the
    // requirements, since idle workers ask it of every open job every frame.
    int32_t GetTaskRemainNum() const { return taskRemain_; }
    // A requirement's cost or delivered count changed.
    void RefreshTaskRemain();
    // How often any unit's missing total has gone up (a higher cost, a lower delivered count): the
    // build-task list then looks at every job again.
    static uint64_t RemainRaises() { return remainRaises_; }
    TaskDetails GetEnumCurrencyType(const ITaskWorker* taskWorker) const;
    // Delivered over required, every unit of every material alike; 1 for a unit that needs nothing.
    float GetProgress() const;
    // Build time waited over build time; 1 for a unit without build time.
    float GetBuildProgress() const;
    std::optional<std::string> GetProgressDes(EnumCurrencyType type) const;
    int32_t GetCost(EnumCurrencyType type) const;
    bool IsAllBuildComplete() const;
    ::BuildType GetBuildType() const;

    std::string stateSaveKey;
    IBuildData* buildData;
    OrderedDictionary<EnumCurrencyType, BuildCurrencyData> BuildDataDic;
    std::vector<EnumCurrencyType> BuildCurrencyTypeList;
    float curBuildTime = 0.0f;
    float tempBuildTime = 0.0f;
    float buildTime = 1.0f;

private:
    bool IsOwnerExtraBuilding();

    BuildingState m_state = BuildingState::Lock;
    BuildingItemData* m_buildingItemData = nullptr;
    FacilityData* m_facilityData = nullptr;
    bool ownerResolved_ = false;
    int32_t taskRemain_ = 0;
    inline static uint64_t remainRaises_ = 0;
};
