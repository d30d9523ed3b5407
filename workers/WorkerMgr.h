#pragma once
// The worker manager: owns every worker character of the current world. The number of ordinary workers in
// use follows the level of the world's portal (level + 1); each new portal level brings one more, who comes
// in through the portal while the new-worker notice opens. The manager steps every worker once per frame,
// applies the speed and capacity upgrades and fly mode, and clears every worker before a world change; the
// cleared characters are reused afterwards (they are never destroyed while the game runs). The transport
// robot, once unlocked, is an ordinary worker that the count leaves out; it too is kept across worlds. The
// characters of the manager, extra-worker and meteorite-worker offers come while their offer shows and are
// not counted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

class WorkerView;
class ManagerRewardView;
class WorkerRewardView;
class MeteoriteRewardView;

class WorkerMgr : public Singleton<WorkerMgr> {
    friend class Singleton<WorkerMgr>;

public:
    ~WorkerMgr();

    // Fly mode: on while the flying-bag offer is in use; every worker then rides its flying platform and
    // carries twice its capacity.
    static inline bool IsUseFly = false;
    static constexpr float RewardWorkerMultiplier = 1.5f;
    // Ordinary workers take ids below this and then start again at 1.
    static constexpr int32_t IdWrap = 90;
    static constexpr const char* str_Rob = "str_Rob";

    // Registers the characters' scene components and the bus handlers; reads the robot flag.
    void Init();
    // At start and after each world change: the workers the portal level asks for, then the robot.
    void OnStart();
    // Before a world change: upgrades and fly mode back to their defaults, every character cleared.
    void OnReset();
    // Each frame: every ordinary worker in use, then the robot.
    void OnUpdate();

    // Ordinary workers in use (the robot not counted).
    int32_t GetWorkerCount() const;
    int32_t GetCanUseViewCount() const;
    // The extra workers' bag: the capacity × 1.5, halves to the even neighbour.
    int32_t GetRewardWorkerBagCapacity() const;
    // Brings the workers in use up to the portal level + 1.
    void LoadWorker(bool showAnim);
    // One more worker in use: a cleared one reused, else a new one.
    WorkerView* CreateWorker(const std::string& workerName, engine::Vector3 spawnPos, bool showAnim);
    void UseFly(bool value);
    void WorkerRefreshSpeed();
    void UnlockRob();
    // The offer characters, made on first need and kept.
    void CreateRewardWorker();
    void CreateRewardManager();
    // A new meteorite worker, or the existing one reset into its pose; either way with the reward bag.
    void CreateRewardMeteorite();
    void RefreshRob();
    bool Rob() const { return m_Rob; }
    void SetRob(bool value);
    float MoveSpeed() const { return MoveSpeedRate * MoveSpeedMul; }

    // For screens tested without characters: a count shown in place of the workers in use (-1: none).
    void SetCanUseViewCount(int32_t count) { countOverride_ = count; }

    int32_t index = 1;
    std::vector<std::unique_ptr<WorkerView>> itemViewList;
    std::unique_ptr<WorkerView> robView;
    std::unique_ptr<WorkerRewardView> rewardWorker;
    std::unique_ptr<ManagerRewardView> rewardManager;
    std::unique_ptr<MeteoriteRewardView> rewardMeteorite;
    float MoveSpeedRate = 1.0f;
    float MoveSpeedMul = 1.0f;
    int32_t BagCapacity = 10;

private:
    WorkerMgr();
    void InitMsg();
    void OnFacilityLevelChange(const MsgArgs& args);
    void OnApplyWorkerSpeedUpgrade(const MsgArgs& args);
    void OnApplyWorkerSpeedMul(const MsgArgs& args);
    void OnApplyWorkerCapacityUpgrade(const MsgArgs& args);
    void OnAdRewardUse(const MsgArgs& args);
    void OnAdRewardHide(const MsgArgs& args);
    void OnADRewardShow(const MsgArgs& args);

    bool m_Rob = false;
    bool msgRegistered_ = false;
    int32_t countOverride_ = -1;
};
