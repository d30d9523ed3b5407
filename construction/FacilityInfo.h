#pragma once
// The facilities of one world: one record per facility row, the stocks by the material they hold, the
// facility build queue, and the level rules that read all facilities together.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "construction/BuildSchedule.h"
#include "construction/FacilityData.h"
#include "construction/FacilityStorageData.h"

class FactoryInfo;

class FacilityInfo : public BuildSchedule<FacilityData> {
public:
    static constexpr std::string_view FACILITY_RECORD_LIST = "FACILITY_RECORD_LIST";
    static constexpr std::string_view FACILITY_BUILDID = "FACILITY_BUILDID";
    static constexpr std::string_view FACILITY_LEFTTIME = "FACILITY_LEFTTIME";

    // Creates the world's facilities and restores its facility schedule.
    explicit FacilityInfo(FactoryInfo* factoryInfo);

    void Update(float deltaTime);
    void SaveData() override;

    FacilityData* GetFacilityDataByFacilityType(FacilityType type) const;
    FacilityData* GetFacilityDataByID(int32_t index) const;
    FacilityData* GetBuildingDataFromBuildItem(const BuildItemData* unit) const;
    // The stock holding a produced material, or null.
    FacilityStorageData* GetStorageData(EnumCurrencyType type) const;
    // The lowest level among facilities below their highest level; INT32_MAX when every one is at it.
    int32_t GetMiniFacilityLevel() const;
    bool IsBuilding() const override;
    bool CanBuild() const;

    FacilityData* GetFirstFacilityData() const;
    // Some facility that may take its next level still carries its new-item badge.
    bool HaveNew() const;
    // The last facility in table order, or null for a world without facilities.
    FacilityData* GetLastData() const;
    bool IsCanBuild(const FacilityData* facility) const {
        return facility != nullptr && facility->IsCanBuild();
    }
    // The first facility, in table order, whose level job is under way (Building or waiting out its time).
    FacilityData* GetAnyBuildingFacility() const;
    void UnLockFirst();

    FactoryInfo* factoryInfo;
    std::map<FacilityType, FacilityData*> FacilityDataDic;
    std::vector<FacilityData*> FacilityDataList;
    std::map<EnumCurrencyType, FacilityStorageData*> DicCurrencyData;

private:
    std::string GetSaveKey(std::string_view key) const;
    void RestoreSchedule();

    std::vector<std::unique_ptr<FacilityData>> owned_;
};
