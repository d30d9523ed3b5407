#pragma once
// The researchers of the current world and their pay.
//
// Every finished building of the world asks for researchers (the building table's NeedResearchCount); the
// manager keeps that many. At start-up and after a world change the missing researchers appear at once on
// random usable interaction points (or at a fallback spot when none is free); researchers needed later are
// left to the research ship: the manager notes how many are pending and sends ResearchShipTransportRequest.
// Each new researcher takes the next profile of the researcher-profile table, so a world's researchers are
// always its first profiles in order; when the profiles run out nobody more is created. Nothing of the
// researchers is saved.
//
// Pay of one finished job: the kind's factor × 2 coins a second × the job's duration × the income factors
// (upgrade × gift collection) × the point's multiplier, doubled while the researcher advert offer runs.
//
// A scene component; the ship walk-out runs as a routine on itself and stops at a world change.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BroadcastCallBack.h"
#include "framework/SingletonMonoBehavior.h"
#include "research/InterType.h"
#include "research/ResearchDialogueContent.h"
#include "research/ResearcherCtrl.h"

class ResearcherMgr : public SingletonMonoBehavior<ResearcherMgr> {
public:
    static constexpr float BASE_WORK_REWARD_PER_SECOND = 2.0f;
    static constexpr float DialogueRewardCycleMultiplier = 3.0f;
    static constexpr float DazeWorkDurationSeconds = 7.0f;
    static constexpr float AD_REWARD_MULTIPLIER = 2.0f;
    // IDs run 1 .. 89 and start again at 1.
    static constexpr int32_t IdLimit = 90;
    // Where a start-up researcher stands when no point is free: the n-th at (n × 0.5 − 2.76, 0, −1.73).
    static engine::Vector3 FallbackPosition(int32_t researchersBefore) {
        return {static_cast<float>(researchersBefore) * 0.5f - 2.76f, 0.0f, -1.73f};
    }

    ResearcherMgr() = default;

    // Profiles and the bus: ReplenishResearcherCount, ApplyResearcherIncomeUpgrade,
    // ApplyResearcherSpeedUpgrade.
    void Init();
    // Profiles again, the missing researchers at once, then RefreshResearcherCount.
    void OnStart();
    // The world change: every researcher reset and hidden, lists emptied, IDs from 0, factors back to 1.
    void OnReset();

    void OnReplenishResearcherCount(const MsgArgs& args);
    void OnApplyResearcherIncomeUpgrade(const MsgArgs& args);
    void OnApplyResearcherSpeedUpgrade(const MsgArgs& args);

    // Brings the researcher count up to the world's need: at once in start-up mode, else by ship.
    void ReplenishResearcherCount(bool isStartUp);
    // One start-up researcher on a random usable point (or the fallback spot).
    void CreateResearcher();
    // A researcher with the next profile at `position`; null when the profiles have run out.
    ResearcherCtrl* CreateResearcherAtPosition(engine::Vector3 position);
    ResearcherCtrl* CreateResearcherWithProfile(engine::Vector3 position,
                                                const ResearcherDialogueProfile& profile);
    void RefreshProfilePools();
    void SyncCurrentProfileIndex();
    int32_t GetPortResearcherCount() const;
    void RefreshPendingResearcherCount();
    bool HasMovingResearchers() const {
        return !_movingResearchers.empty() || _isProcessingResearcherMovement;
    }

    // Queries of the screens, visitors, offline earnings and the ore lift.
    int32_t GetResearcherCount() const { return static_cast<int32_t>(reasearcherInUseList.size()); }
    bool HaveResearcher() const { return GetResearcherCount() > 0; }
    float GetSecondReward(float seconds) const;
    double GetRewardGold() const;
    bool HasAdReward() const;
    float GetCurrentRewardMultiplier() const { return HasAdReward() ? AD_REWARD_MULTIPLIER : 1.0f; }
    float GetWorkTypeMultiplier(InterType type) const;
    float CalculateWorkReward(InterType type, float duration, float pointMultiplier) const;
    float CalculateDialogueReward() const;
    float GetBestDazeInterMul() const;
    float GetIncomeMultiplier() const { return m_IncomeMultiplier * m_CollectionIncomeMultiplier; }
    void SetIncomeMultiplier(float value) { m_IncomeMultiplier = value; }
    void SetCollectionIncomeMultiplier(float value) { m_CollectionIncomeMultiplier = value; }
    void SetWorkSpeedMultiplier(float value);
    float GetWorkSpeedMultiplier() const { return m_WorkSpeedMultiplier; }
    static float CalculatePathLength(engine::Vector3 start, engine::Vector3 end) {
        return engine::Vector3::Distance(start, end);
    }
    float GetWorkTimes() const;

    int32_t GetPendingResearcherCount() const { return _pendingResearcherCount; }
    int32_t GetNextID() const { return index; }
    const std::vector<ResearchDialogueContent::ProfilePtr>& OrderedProfiles() const {
        return _orderedProfiles;
    }
    int32_t CurrentProfileIndex() const { return _currentProfileIndex; }

    // The ship walk-out of `count` researchers created at `spawn`, one after the other 2.5 s apart: each
    // walks to the door, down the ramp and on to its spot (the two spots taken in turn), then looks for work.
    struct WalkOutPath {
        engine::Vector3 standDoor;
        engine::Vector3 end;
        engine::Vector3 complete1;
        engine::Vector3 complete2;
    };
    void StartWalkOut(int32_t count, engine::Vector3 spawn, WalkOutPath path);
    void SetProcessingResearcherMovement(bool value) { _isProcessingResearcherMovement = value; }
    // Profiles not taken by a researcher of this world.
    int32_t GetProfilesLeft() const {
        return static_cast<int32_t>(_orderedProfiles.size()) - _currentProfileIndex;
    }

    std::map<std::string, engine::Ref<ResearcherCtrl>> _researcherCtrlDict;
    std::vector<ResearcherCtrl*> reasearcherInUseList;  // spelled so
    std::map<InterType, float> _workTypeMultipliers = {
        {InterType::Daze, 0.50f},    {InterType::Computer, 0.58f},
        {InterType::Bed, 0.60f},     {InterType::PlantCultivation, 0.60f},
        {InterType::Box, 0.52f},     {InterType::Cabinet, 0.54f},
        {InterType::Battery, 0.56f}, {InterType::Workbench, 0.62f},
        {InterType::None, 0.0f}};
    std::vector<std::string> researcherNames;
    std::vector<ResearcherCtrl*> _movingResearchers;
    float m_IncomeMultiplier = 1.0f;
    float m_CollectionIncomeMultiplier = 1.0f;
    float m_WorkSpeedMultiplier = 1.0f;

private:
    int32_t index = 1;
    std::vector<ResearchDialogueContent::ProfilePtr> _orderedProfiles;
    int32_t _currentProfileIndex = 0;
    int32_t _pendingResearcherCount = 0;
    bool _isProcessingResearcherMovement = false;
};
