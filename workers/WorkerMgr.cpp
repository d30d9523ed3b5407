/*
 * Turns bus messages and world changes into the right set of worker characters with the right
 * settings. Ordinary workers live in `itemViewList`, where `State` 1 means in use and 0 means
 * cleared and free for `CreateWorker`; the robot and the offer characters have a pointer each,
 * filled on first need. Speed, capacity and fly mode are stored here first and then passed on to
 * the characters. `Init` has to come before `OnStart`, which relies on the robot flag it loads.
 */
#include "workers/WorkerMgr.h"

#include <cmath>

#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FacilityType.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/CoDelegator.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "screens/ADRewardType.h"
#include "screens/NewWorkerWindow.h"
#include "workers/RewardViews.h"
#include "workers/WorkerRegistration.h"
#include "workers/WorkerView.h"

namespace {

// Holds no pointer to the manager: it may be gone by the next frame, so the instance is looked up
// again after the wait.
engine::Routine LoadWorkerNextFrame() {
    co_await engine::NextFrame{};
    if (WorkerMgr::HasInstance()) WorkerMgr::Instance().LoadWorker(true);
}

}  // namespace

WorkerMgr::WorkerMgr() = default;

// At shutdown the message bus may have been destroyed first, hence the check before unregistering.
WorkerMgr::~WorkerMgr() {
    if (msgRegistered_ && Send::HasInstance()) Send::UnregisterAll(this);
}

void WorkerMgr::Init() {
    RegisterWorkerComponents();
    InitMsg();
    m_Rob = LocalSave::GetBool(str_Rob, false);
}

void WorkerMgr::InitMsg() {
    // A second `Init` must not add a second set of handlers.
    if (msgRegistered_) return;
    Send::RegisterMsg(SendType::AdRewardUse, {this, &WorkerMgr::OnAdRewardUse});
    Send::RegisterMsg(SendType::AdRewardHide, {this, &WorkerMgr::OnAdRewardHide});
    Send::RegisterMsg(SendType::ADRewardShow, {this, &WorkerMgr::OnADRewardShow});
    Send::RegisterMsg(SendType::FacilityLevelChange, {this, &WorkerMgr::OnFacilityLevelChange});
    Send::RegisterMsg(SendType::ApplyWorkerSpeedUpgrade, {this, &WorkerMgr::OnApplyWorkerSpeedUpgrade});
    Send::RegisterMsg(SendType::ApplyWorkerSpeedMul, {this, &WorkerMgr::OnApplyWorkerSpeedMul});
    Send::RegisterMsg(SendType::ApplyWorkerCapacityUpgrade, {this, &WorkerMgr::OnApplyWorkerCapacityUpgrade});
    msgRegistered_ = true;
}

void WorkerMgr::OnStart() {
    // No entrance and no notice here: these workers belong to the level already reached.
    LoadWorker(false);
    RefreshRob();
}

// The values written here match the defaults in the header. The fly flag is written directly
// instead of through `UseFly`, so no character refreshes its platform just before it is cleared.
void WorkerMgr::OnReset() {
    IsUseFly = false;
    BagCapacity = 10;
    MoveSpeedRate = 1.0f;
    MoveSpeedMul = 1.0f;
    for (auto& worker : itemViewList)
        if (worker->State == 1) worker->ClearData();
    if (rewardWorker) rewardWorker->ClearData();
    if (rewardManager) rewardManager->ClearData();
    if (rewardMeteorite) rewardMeteorite->ClearData();
    // The robot stays the manager's: cleared now, brought back into use by the next start.
    if (robView) robView->ClearData();
}

void WorkerMgr::OnUpdate() {
    // Walked by index, so the loop stays valid if a worker's step adds to `itemViewList`.
    for (size_t i = 0; i < itemViewList.size(); ++i)
        if (itemViewList[i]->State == 1) itemViewList[i]->Update();
    // A cleared offer character is hidden: its step shows nothing.
    if (rewardWorker) rewardWorker->Update();
    if (rewardManager) rewardManager->Update();
    if (rewardMeteorite) rewardMeteorite->Update();
    if (robView && robView->State == 1) robView->Update();
}

// An override of 0 or more wins over the real count. `LoadWorker` counts through this method too,
// so the override also changes how many workers it creates.
int32_t WorkerMgr::GetCanUseViewCount() const {
    if (countOverride_ >= 0) return countOverride_;
    int32_t n = 0;
    for (const auto& worker : itemViewList)
        n += worker->State == 1 ? 1 : 0;
    return n;
}

int32_t WorkerMgr::GetWorkerCount() const {
    return GetCanUseViewCount();
}

// With the default rounding mode a capacity of 10 gives 15, 13 gives 19.5 and so 20, and 15 gives
// 22.5 and so 22.
int32_t WorkerMgr::GetRewardWorkerBagCapacity() const {
    return static_cast<int32_t>(std::nearbyint(static_cast<float>(BagCapacity) * RewardWorkerMultiplier));
}

void WorkerMgr::LoadWorker(bool showAnim) {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    FacilityData* portal = (world != nullptr && world->facilityInfo)
                               ? world->facilityInfo->GetFacilityDataByFacilityType(FacilityType::Portal)
                               : nullptr;
    if (portal == nullptr) {
        engine::Log::Warning("WorkerMgr: the current world has no portal; no workers come");
        return;
    }
    // At portal level 3 with 2 workers in use, 3 + 1 - 2 = 2 are missing. A surplus gives a
    // negative number and nobody is removed. The number is fixed before the loop, so a missing
    // template cannot make it run on.
    const int32_t missing = portal->Level() + 1 - GetCanUseViewCount();
    if (missing <= 0) return;
    for (int32_t i = 0; i < missing; ++i) {
        // New workers line up 0.5 apart: x is -2.0 for the first, -1.5 for the second, 0 for the
        // fifth. Reusing a cleared worker does not lengthen the list, and the position is then not
        // used.
        const engine::Vector3 spawn(static_cast<float>(itemViewList.size()) * 0.5f - 2.0f, 0.0f, -2.4f);
        CreateWorker("Astronaut_1", spawn, showAnim);
    }
    Send::SendMsg(SendType::RefreshMeteoriteShow);
}

// The first cleared worker is taken before a new one is built; `workerName` and `spawnPos` matter
// only for a new one. Returns null when the template is missing, and then nothing has been added
// to the list.
WorkerView* WorkerMgr::CreateWorker(const std::string& workerName, engine::Vector3 spawnPos, bool showAnim) {
    WorkerView* worker = nullptr;
    for (auto& w : itemViewList) {
        if (w->State == 0) {
            worker = w.get();
            break;
        }
    }
    if (worker == nullptr) {
        engine::GameObject* go = ObjectPool::Instance().Get("Worker", workerName, true);
        if (go == nullptr) {
            engine::Log::Error("WorkerMgr: no character template Worker/" + workerName);
            return nullptr;
        }
        // The list holds pointers, so a `WorkerView*` handed out earlier stays valid when the
        // vector grows.
        itemViewList.push_back(std::make_unique<WorkerView>(go, spawnPos, index));
        worker = itemViewList.back().get();
        // `index` is the id of the next character. After id 88 comes 89, and after 89 it starts
        // again at 1, since 89 + 1 reaches `IdWrap`.
        index = index + 1 >= IdWrap ? 1 : index + 1;
    }
    Send::SendMsg(SendType::RefreshWorkerCount);
    // Set on every call, because a reused worker may still hold the capacity from before the last
    // reset.
    worker->workerBagProxy->BagNumMax = BagCapacity;
    if (showAnim) {
        worker->SetPortal();
        WindowMgr::Instance().OpenWindow<NewWorkerWindow>();
    }
    worker->SetData();
    engine::Log::Info("WorkerMgr: " + worker->WorkerID + " in use (" + std::to_string(GetCanUseViewCount()) +
                      " workers)");
    return worker;
}

void WorkerMgr::OnFacilityLevelChange(const MsgArgs& args) {
    auto type = Send::Read<FacilityType>(args, 0, SendType::FacilityLevelChange);
    // Other facilities do not affect the number of workers.
    if (!type || *type != FacilityType::Portal) return;
    CoDelegator::StartRoutine(LoadWorkerNextFrame());
}

void WorkerMgr::OnApplyWorkerSpeedUpgrade(const MsgArgs& args) {
    if (args.empty() || !args[0].Is<float>()) return;
    MoveSpeedRate = *args[0].TryGet<float>();
    WorkerRefreshSpeed();
}

void WorkerMgr::OnApplyWorkerSpeedMul(const MsgArgs& args) {
    if (args.empty() || !args[0].Is<float>()) return;
    MoveSpeedMul = *args[0].TryGet<float>();
    WorkerRefreshSpeed();
}

// Expects an `int32_t`, unlike the two speed messages. Cleared workers are updated as well.
void WorkerMgr::OnApplyWorkerCapacityUpgrade(const MsgArgs& args) {
    if (args.empty() || !args[0].Is<int32_t>()) return;
    BagCapacity = *args[0].TryGet<int32_t>();
    for (auto& worker : itemViewList)
        worker->workerBagProxy->BagNumMax = BagCapacity;
    // The extra workers get the raised figure, so a capacity of 20 gives them 30, while the robot
    // gets the plain 20.
    if (rewardWorker) rewardWorker->workerBagProxy->BagNumMax = GetRewardWorkerBagCapacity();
    if (rewardMeteorite) rewardMeteorite->workerBagProxy->BagNumMax = GetRewardWorkerBagCapacity();
    if (robView) robView->workerBagProxy->BagNumMax = BagCapacity;
}

// The manager character is left out because its `RefreshSpeed` does nothing.
void WorkerMgr::WorkerRefreshSpeed() {
    for (auto& worker : itemViewList)
        worker->RefreshSpeed();
    if (rewardWorker) rewardWorker->RefreshSpeed();
    if (rewardMeteorite) rewardMeteorite->RefreshSpeed();
    if (robView) robView->RefreshSpeed();
}

void WorkerMgr::UseFly(bool value) {
    // The flag comes first: `GetFlyValue` reads it, so a refresh run before this line would still
    // see the old mode.
    IsUseFly = value;
    for (auto& worker : itemViewList)
        worker->RefreshFly();
    if (rewardWorker) rewardWorker->RefreshFly();
    if (rewardMeteorite) rewardMeteorite->RefreshFly();
    if (robView) robView->RefreshFly();
}

void WorkerMgr::OnAdRewardUse(const MsgArgs& args) {
    auto type = Send::Read<ADRewardType>(args, 0, SendType::AdRewardUse);
    if (!type) return;
    if (*type == ADRewardType::FlyBag) UseFly(true);
    if (*type == ADRewardType::ExtraWorker && rewardWorker) {
        // Hired: the ordinary worker cycle starts from its offer point.
        rewardWorker->useADHide = false;
        rewardWorker->ResetState();
    }
    // Clearing `useADHide` before the reset keeps a leave request from an earlier offer out of the
    // new cycle.
    if (*type == ADRewardType::ExtraMeteoriteWorker && rewardMeteorite) {
        rewardMeteorite->useADHide = false;
        rewardMeteorite->ResetState();
    }
}

// The offers end in different ways: the manager is sent off at once, while the extra worker only
// gets a flag. The meteorite worker has no branch because the end of its offer does not send it
// away.
void WorkerMgr::OnAdRewardHide(const MsgArgs& args) {
    auto type = Send::Read<ADRewardType>(args, 0, SendType::AdRewardHide);
    if (!type) return;
    if (*type == ADRewardType::FlyBag) UseFly(false);
    if (*type == ADRewardType::Manager && rewardManager) rewardManager->Recycle();
    if (*type == ADRewardType::ExtraWorker && rewardWorker) rewardWorker->useADHide = true;
}

void WorkerMgr::OnADRewardShow(const MsgArgs& args) {
    auto type = Send::Read<ADRewardType>(args, 0, SendType::ADRewardShow);
    auto shown = Send::Read<bool>(args, 1, SendType::ADRewardShow);
    // Only a message saying the offer is shown counts; a false second argument changes nothing
    // here.
    if (!type || !shown || !*shown) return;
    // A character already in its pose is left alone, so a repeated message does not start the pose
    // over. One that has been cleared, hired or sent off can be brought back.
    if (*type == ADRewardType::Manager && !(rewardManager && rewardManager->IsInAD())) CreateRewardManager();
    if (*type == ADRewardType::ExtraWorker && !(rewardWorker && rewardWorker->IsInAD())) CreateRewardWorker();
    if (*type == ADRewardType::ExtraMeteoriteWorker && !(rewardMeteorite && rewardMeteorite->IsInAD()))
        CreateRewardMeteorite();
}

void WorkerMgr::CreateRewardWorker() {
    if (!rewardWorker) {
        engine::GameObject* go = ObjectPool::Instance().Get("Worker", "Astronaut_2", true);
        if (go == nullptr) {
            engine::Log::Error("WorkerMgr: no character template Worker/Astronaut_2");
            return;
        }
        rewardWorker = std::make_unique<WorkerRewardView>(go, engine::Vector3(0.0f, 0.0f, -12.0f), index);
        index += 1;
    }
    // Runs for a new and for a kept character alike; only the object and its id are made once.
    rewardWorker->SetData();
    // Worked out again each time the offer shows, as the capacity may have changed since the last
    // one.
    rewardWorker->workerBagProxy->BagNumMax = GetRewardWorkerBagCapacity();
}

void WorkerMgr::CreateRewardManager() {
    if (!rewardManager) {
        engine::GameObject* go = ObjectPool::Instance().Get("Worker", "Manager", true);
        if (go == nullptr) {
            engine::Log::Error("WorkerMgr: no character template Worker/Manager");
            return;
        }
        rewardManager = std::make_unique<ManagerRewardView>(go, engine::Vector3(0.0f, 0.0f, -11.0f), index);
        index += 1;
    }
    rewardManager->SetData();
}

void WorkerMgr::CreateRewardMeteorite() {
    // A kept character goes through `Reset` and only a new one through `SetData`, unlike the other
    // two offer characters.
    if (rewardMeteorite) {
        rewardMeteorite->Reset();
    } else {
        engine::GameObject* go = ObjectPool::Instance().Get("Worker", "Astronaut_3", true);
        if (go == nullptr) {
            engine::Log::Error("WorkerMgr: no character template Worker/Astronaut_3");
            return;
        }
        rewardMeteorite =
            std::make_unique<MeteoriteRewardView>(go, engine::Vector3(0.0f, 0.0f, -12.0f), index);
        index += 1;
        rewardMeteorite->SetData();
    }
    // Reached on both paths, so a kept worker also gets the present capacity.
    rewardMeteorite->workerBagProxy->BagNumMax = GetRewardWorkerBagCapacity();
}

// Changes the field and the saved value together, so the next `Init` reads the same state.
void WorkerMgr::SetRob(bool value) {
    m_Rob = value;
    LocalSave::SetBool(str_Rob, value);
}

void WorkerMgr::UnlockRob() {
    // Must come before `RefreshRob`, which returns at once while the flag is false.
    SetRob(true);
    RefreshRob();
}

// Serves both the unlock and each start: the robot is built once, and later calls bring the kept
// one back into use with `SetData`.
void WorkerMgr::RefreshRob() {
    if (!m_Rob) return;
    if (!robView) {
        engine::GameObject* go = ObjectPool::Instance().Get("Worker", "Rob13", true);
        if (go == nullptr) {
            engine::Log::Error("WorkerMgr: no robot template Worker/Rob13");
            return;
        }
        robView = std::make_unique<RobView>(go, engine::Vector3(-1.73f, 0.0f, -1.76f), index);
        index += 1;
    }
    robView->SetData();
}
