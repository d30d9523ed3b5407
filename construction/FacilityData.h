#pragma once
// One production facility of one world (a raw-material point, a machine or the portal) with its level and
// the construction unit of its next level job. Every world has the same facility rows; each keeps its own
// levels, states and stocks under keys that carry the world id.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "construction/BuildItemData.h"
#include "construction/IBuildData.h"
#include "construction/RefFacilityData.h"
#include "framework/IBaseModel.h"

class FacilityInfo;
class FactoryInfo;

class FacilityData : public IBuildData, public Tarvik::IBaseModel {
public:
    static constexpr std::string_view LEVEL_KEY = "FACILITY_LEVEL";
    static constexpr std::string_view STATE_KEY = "FACILITY_STATE";

    FacilityData(const RefFacilityData* row, FacilityInfo* owner);
    ~FacilityData() override = default;

    // Every kind of facility (point, machine, portal) is one row type of the facility window.
    std::type_index CachedType() const override { return typeid(FacilityData); }

    // IBuildData
    int32_t BuildID() const override { return m_BuildID; }
    void SetBuildID(int32_t value) override { m_BuildID = value; }
    bool IsMeteorite() const override { return false; }
    ::BuildType BuildType() const override { return m_BuildType; }
    void SetBuildType(::BuildType value) override { m_BuildType = value; }
    BuildItemData* buildItemData() const override { return m_buildItemData.get(); }
    int32_t GetTaskRemainNum() const override { return m_buildItemData->GetTaskRemainNum(); }
    TaskDetails GetEnumCurrencyType(const ITaskWorker* taskWorker) const override {
        return m_buildItemData->GetEnumCurrencyType(taskWorker);
    }
    // The coin price of the next level.
    float GetCost() const override;

    // Applies the level data once after creation.
    void InitData() { SetLevelData(); }
    virtual std::string GetIconName() const;
    // The reveal text of the level just reached.
    virtual std::string GetUpDesc() const { return {}; }
    // New material costs, and capacity and interval for points and machines.
    virtual void SetLevelData();
    // The model stage the facility views show: 1 below level 3, 2 to level 6, 3 to level 9, then 4.
    virtual int32_t GetCurStep() const;

    // "{key}_FacilityData_{Index}_{world}".
    std::string GetSaveKey(std::string_view key) const;
    int32_t Level() const { return m_Level; }
    void SetLevel(int32_t value);

    bool IsUnlock() const { return RefData->DefUnlock || m_Level > 0; }
    bool IsMaxLevel() const { return m_Level >= RefData->MaxLevel; }
    bool IsCanBuild() const;
    // The facility before this one in its world's table order; null for the first.
    FacilityData* GetPreData() const;
    bool IsPreBuildUnLock() const;
    // No built facility may pull ahead of an unbuilt one, nor more than two levels above the lowest.
    bool IsLevelCanBuild() const;
    bool IsCanCost() const;
    // The price actually charged: the first level is free.
    float GetCoinCost() const { return m_Level == 0 ? 0.0f : GetCost(); }
    // Pays and queues the next level. False when the facility may not start, is already queued (logged) or
    // the wallet holds less than the price (logged).
    bool StartBuild();
    // The level job completed: level + 1, new costs, delivered counts back to 0, announced, off the list.
    void BuildComplete();
    void Update(float deltaTime);
    // Developer shortcut: the next level at once, without price or reveal.
    void BuildAll();

    const RefFacilityData* RefData;
    FacilityInfo* facilityInfo;
    FactoryInfo* factoryInfo;
    float CreateTime = 1.0f;
    bool isNew = true;

protected:
    // Delivered counts and reservations back to 0 for the next level.
    void ReSetBuild();
    std::string Title() const;
    static std::string FloatText(float value);

    int32_t m_Level = 0;

private:
    int32_t m_BuildID = 0;
    ::BuildType m_BuildType = ::BuildType::Facility;
    std::unique_ptr<BuildItemData> m_buildItemData;
};
