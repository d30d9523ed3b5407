#pragma once
// The buildings and parts of one world: read from the tables of the world's theme, each part with its
// construction unit; decides which parts may be built, keeps the building queue and the world's building
// grade, and restores the saved schedule at load.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "construction/BuildSchedule.h"
#include "construction/BuildingData.h"
#include "construction/BuildingItemData.h"
#include "framework/OrderedMap.h"

class FactoryInfo;

class BuildingInfo : public BuildSchedule<BuildingItemData> {
public:
    static constexpr std::string_view BUILDING_RECORD_LIST = "BUILDING_RECORD_LIST";
    static constexpr std::string_view BUILDING_BUILDID = "BUILDING_BUILDID";
    static constexpr std::string_view BUILDING_LEFTTIME = "BUILDING_LEFTTIME";

    explicit BuildingInfo(FactoryInfo* factoryInfo);

    void RefreshBuildingData();
    // Raises the grade while every building of the current grade has its structure finished.
    void CheckGrade();
    // Opens the daily sign-in once the cloister frame stands.
    void CheckSign();
    void Update(float deltaTime);
    void SaveData() override;

    BuildingItemData* GetBuildingDataFromUnlockedItem(BuildingUnlockedItem item) const;
    BuildingItemData* GetBuildingDataFromBuildItem(const BuildItemData* unit) const;
    BuildingItemData* GetBuildingDataByID(int32_t index) const;

    // True for a meteorite building; otherwise every part (only its structure, with the flag) finished.
    bool IsBuildingTypeUnLockAll(BuildingType type, bool isUseInfrastructure) const;
    // The same without the meteorite shortcut.
    bool IsBuildingTypeUnlockAll(BuildingType type, bool isUseInfrastructure) const;
    bool IsBuildingGradeUnlockAll(int32_t grade) const;
    bool IsUnlockAll() const;
    // Finished parts over all parts of the ordinary buildings; 1 for a world without ordinary parts.
    float GetBuildProgress() const;
    int32_t GetRoomNeedResearchCount() const;
    float GetInterMul() const;
    bool CanBuild() const;
    bool IsBuilding() const override;

    void UnLockFirst();
    void UnLockAll();

    int32_t Grade = 0;
    FactoryInfo* factoryInfo;
    // Every collection below walks in table order: buildings as the building table lists them, parts as the
    // building-item table does (which is not the order of their ids).
    OrderedMap<BuildingType, BuildingData*> BuildingDataDic;
    OrderedMap<BuildingType, std::vector<BuildingUnlockedItem>> BuildingListData;
    std::vector<BuildingData*> BuildingDataList;
    std::vector<BuildingData*> BuildingDataListUseful;
    std::vector<BuildingItemData*> BuildingItemDataListUseful;
    OrderedMap<BuildingData*, std::vector<BuildingItemData*>> BuildingItemDataDicUseful;
    OrderedMap<BuildingUnlockedItem, BuildingItemData*> BuildingItemDataDic;
    std::vector<BuildingItemData*> BuildingItemDataList;

private:
    void InitData();
    void RefreshUsefulData();
    void RestoreSchedule();
    std::string GetSaveKey(std::string_view key) const;
    const BuildingData* FindBuilding(BuildingType type) const;
    // The developer unlocks: the part is complete now, its view and its workers are told.
    void FinishAtOnce(BuildingItemData* part);

    std::vector<std::unique_ptr<BuildingData>> ownedBuildings_;
    std::vector<std::unique_ptr<BuildingItemData>> ownedParts_;
};
