#pragma once
// One buildable part of a building: its table row, its construction unit and the rules for when it can be
// started. Its cost is the row's materials times its number of build-up steps.
#include <cstdint>
#include <memory>
#include <string>

#include "construction/BuildItemData.h"
#include "construction/FacilityType.h"
#include "construction/IBuildData.h"
#include "construction/RefBuildingItemData.h"
#include "framework/IBaseModel.h"

class BuildingData;
class BuildingInfo;
class FactoryInfo;

class BuildingItemData : public IBuildData, public Tarvik::IBaseModel {
public:
    static constexpr std::string_view STATE_KEY = "Building_BuildItem";

    BuildingItemData(BuildingData* building, const RefBuildingItemData* row);
    // Builds the part's construction unit from its row (saved state under its own key).
    void InitBuildData();

    // A part row of the building list.
    std::type_index CachedType() const override { return typeid(BuildingItemData); }

    // IBuildData
    int32_t BuildID() const override { return m_BuildID; }
    void SetBuildID(int32_t value) override { m_BuildID = value; }
    bool IsMeteorite() const override;
    ::BuildType BuildType() const override { return m_BuildType; }
    void SetBuildType(::BuildType value) override { m_BuildType = value; }
    BuildItemData* buildItemData() const override { return m_buildItemData.get(); }
    int32_t GetTaskRemainNum() const override { return m_buildItemData->GetTaskRemainNum(); }
    TaskDetails GetEnumCurrencyType(const ITaskWorker* taskWorker) const override {
        return m_buildItemData->GetEnumCurrencyType(taskWorker);
    }
    float GetCost() const override { return RefData->BuildCost; }

    // Not finished, its materials' producers are built, and the part before it in its building's chain
    // (or, for a furnishing, all the building's structure) is finished.
    bool IsCanBuild() const;
    // The first facility producing one of its materials that is neither unlocked by default nor built.
    FacilityType IsNeedFacUnlock() const;
    bool IsNeedFacBuild() const { return IsNeedFacUnlock() != FacilityType::None; }
    bool IsLastBuildingBuild() const;
    bool IsCanCost() const;
    // Pays and starts the part's job. False, with a log line, when the part cannot be built, is already
    // being built or the wallet holds less than the price.
    bool StartBuild();
    // The part's own completion work (leaves the job list, reveal for a finished building, researchers).
    void BuildComplete();
    float GetCoinCost() const { return RefData->BuildCost; }
    std::string GetIconName() const { return RefData->Icon; }
    bool IsMax() const { return m_buildItemData->State() == BuildingState::BuildOver; }
    bool IsAllTaskComplete() const { return IsMax(); }
    float GetProgress() const { return m_buildItemData->GetProgress(); }
    int32_t GetLevel() const;
    // The build-up step reached with `offsetNum` more units delivered, never above MaxLevel.
    int32_t GetLevel(int32_t offsetNum) const;
    bool IsWallUnlock() const;
    // Developer completion: filled, finished and completed without the unit's own announcements.
    void BuildAll();

    BuildingData* buildingData;
    BuildingInfo* buildingInfo;
    FactoryInfo* factoryInfo;
    const RefBuildingItemData* RefData;
    int32_t MaxLevel;
    bool isNew = true;

private:
    int32_t m_BuildID = 0;
    ::BuildType m_BuildType = ::BuildType::Building;
    std::unique_ptr<BuildItemData> m_buildItemData;
};
