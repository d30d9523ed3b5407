#pragma once
// The worlds: the current world and its scene theme, every world model created so far, the per-frame tick
// of construction, the saving of the build schedules, the world progress with its reward factor, and the
// stock queries of the current world.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "construction/FactoryInfo.h"
#include "framework/Send.h"
#include "framework/Singleton.h"

class FactoryMgr : public Singleton<FactoryMgr> {
    friend class Singleton<FactoryMgr>;

public:
    static constexpr int32_t MaxWorldCount = 20;  // bounds nothing
    static constexpr std::string_view CURRENT_FACTORY_ID_KEY = "CURRENT_FACTORY_ID_KEY";
    static constexpr std::string_view CUR_WORLD_ID_KEY = "CUR_WORLD_ID_KEY";

    // Reads the current world and theme, builds the current world's model and listens for TrySaveData and
    // RefreshBuildingInfoData.
    void Init();
    // Ticks the current world's construction with the frame's game time.
    void Update(float deltaTime);

    // The model of a world, created on first request.
    FactoryInfo* GetFactoryInfoFromID(int32_t worldID);
    FactoryInfo* GetNextFactory() { return GetFactoryInfoFromID(m_curWorldID + 1); }
    void RefreshCurFactoryInfo() { curFactoryInfo = GetFactoryInfoFromID(m_curWorldID); }
    void InitFactoryDic() { RefreshCurFactoryInfo(); }
    // Stops listening for TrySaveData and RefreshBuildingInfoData.
    void ClearMsg();

    int32_t CurWorldID() const { return m_curWorldID; }
    void SetCurWorldID(int32_t value);
    int32_t CurFactoryID() const { return m_curFactoryID; }
    void SetCurFactoryID(int32_t value);
    int32_t GetWorldID() const { return curFactoryInfo != nullptr ? curFactoryInfo->WorldID : m_curWorldID; }
    // The scene theme of any world.
    static int32_t GetFactoryIDFromWorldID(int32_t worldID);

    float GetWorldProgress() const;
    // 3 below 20 % progress, 1.5 below 60 %, else 1.
    float GetWorldProgressReward() const { return GetProgressReward(GetWorldProgress()); }
    static float GetProgressReward(float progress);
    // The stock (and the stock counted on, machines' input and flights included) of the current world's
    // facility producing a material; 0 for a material nobody produces.
    int32_t GetMatRemainCount(EnumCurrencyType type) const;
    int32_t GetMatAssumeRemainCount(EnumCurrencyType type) const;

    const std::map<int32_t, std::unique_ptr<FactoryInfo>>& FactoryDic() const { return factoryDic; }

    FactoryInfo* curFactoryInfo = nullptr;

private:
    FactoryMgr() = default;
    void OnTrySaveData();
    void OnRefreshBuildingInfoData();
    FacilityStorageData* StockOf(EnumCurrencyType type) const;
    // Builds a world's model with its theme and keeps it for the rest of the run.
    FactoryInfo* CreateFactoryInfo(int32_t worldID);

    int32_t m_curFactoryID = 1;
    int32_t m_curWorldID = 1;
    std::map<int32_t, std::unique_ptr<FactoryInfo>> factoryDic;
};
