#include "tests/support/ConstructionHarness.h"

#include <algorithm>

#include "construction/CurrencyMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/NewWorldWindow.h"
#include "construction/RefFacilityData.h"
#include "construction/TaskMgr.h"
#include "engine/anim/AnimModule.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/WindowMgr.h"

// Units still in the bag are dropped, not put back in stock. The binding in TaskMgr stays, so
// callers clear that themselves.
void FakeWorker::Reset() {
    carried_ = 0;
    SetBuildData(nullptr);
    SetTaskDetails({});
}

// A call either delivers one unit or fetches a new load, never both: an errand of 3 units takes 4
// calls.
void FakeWorker::Step() {
    TaskMgr& tasks = TaskMgr::Instance();
    if (carried_ > 0) {
        // Job and type are read first because the branch for the last unit clears them, while the
        // delivery below still needs both.
        IBuildData* job = buildData();
        const EnumCurrencyType type = taskDetails().CurrencyType;
        carried_ -= 1;
        if (carried_ == 0) {
            // Bag empty: the errand is done; the worker asks again next frame.
            SetBuildData(nullptr);
            SetTaskDetails({});
        }
        job->buildItemData()->AddCurrency(type, 1);
        return;
    }
    // A mine worker turns to ordinary jobs only while there is no extra task.
    IBuildData* job = (servesMeteorite && tasks.HaveExtraTask()) ? tasks.WorkerGetExtraTask(this)
                                                                 : tasks.WorkerGetTask(this);
    if (job == nullptr) return;
    SetBuildData(job);
    TaskDetails details = tasks.WorkerGetTaskMat(this);
    SetTaskDetails(details);
    // Nothing to carry for this job: let it go and ask again on the next call.
    if (details.Amount <= 0 || details.CurrencyType == EnumCurrencyType::None) {
        SetBuildData(nullptr);
        SetTaskDetails({});
        return;
    }
    FacilityStorageData* stock =
        FactoryMgr::Instance().curFactoryInfo->facilityInfo->GetStorageData(details.CurrencyType);
    // The load is limited by the stock: 5 wanted with 3 stored gives 3, and a material without
    // storage gives 0.
    const int32_t take = stock != nullptr ? std::min(details.Amount, stock->GetStorageNum()) : 0;
    for (int32_t i = 0; i < take; ++i)
        stock->AddStorage(-1, false);
    carried_ = take;
    // The details are cut to the real load so that they agree with the bag.
    details.Amount = take;
    SetTaskDetails(details);
    if (take == 0) SetBuildData(nullptr);
}

// Ids start at 1 and the first meteoriteWorkers workers serve the mine: with a count of 4 and 1
// for the mine, only id 1 does.
FakeWorkerSet::FakeWorkerSet(int32_t count, int32_t bagCapacity, int32_t meteoriteWorkers) {
    for (int32_t i = 0; i < count; ++i) {
        workers.push_back(std::make_unique<FakeWorker>(i + 1, bagCapacity));
        workers.back()->servesMeteorite = i < meteoriteWorkers;
    }
    Send::RegisterMsg(SendType::BuildTaskFinish, {this, &FakeWorkerSet::OnBuildTaskFinish});
}

FakeWorkerSet::~FakeWorkerSet() {
    // Send may already be gone when the set is destroyed, and then there is nothing to unregister
    // from.
    if (Send::HasInstance()) Send::UnregisterAll(this);
}

void FakeWorkerSet::Step() {
    for (auto& worker : workers)
        worker->Step();
}

void FakeWorkerSet::OnBuildTaskFinish(const MsgArgs& args) {
    auto unit = Send::Read<BuildItemData*>(args, 0, SendType::BuildTaskFinish);
    if (!unit) return;
    for (auto& worker : workers) {
        // TaskMgr is asked because a worker that has just handed over its last unit has already
        // cleared its own job.
        IBuildData* bound = TaskMgr::Instance().BoundJobOf(worker.get());
        if (bound != nullptr && bound->buildItemData() == *unit) {
            worker->Reset();
            TaskMgr::Instance().WorkerRemoveTask(worker.get());
        }
    }
}

void Stock::Put(EnumCurrencyType type, int32_t count) {
    FacilityStorageData* stock = FactoryMgr::Instance().curFactoryInfo->facilityInfo->GetStorageData(type);
    if (stock != nullptr) stock->AddStorage(count, false);
}

// Adds what the job still lacks, without counting what is in stock: a cost of 20 with 5 built in
// adds 15.
void Stock::PutFor(const IBuildData* job) {
    for (const auto& [type, requirement] : job->buildItemData()->BuildDataDic) {
        const int32_t missing = requirement->CostCount - requirement->BuildCount();
        if (missing > 0) Put(type, missing);
    }
}

void ConstructionGame::Boot(int32_t workerCount, int32_t bagCapacity) {
    // The components the mine's templates name, as the boot object registers them.
    engine::AnimModule::RegisterComponents();
    engine::RegisterRenderModule();
    engine::PhysicsModule::RegisterComponents();
    // The tables are static and can outlast one game, so they are loaded only when empty.
    if (RefFacilityData::cacheMap.empty()) RefDataMgr::Instance().InitBasic();
    TaskMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    MeteoriteMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    MeteoriteMgr::Instance().OnStart();
    workers = std::make_unique<FakeWorkerSet>(workerCount, bagCapacity);
    Send::RegisterMsg(SendType::NextWorld, {this, &ConstructionGame::OnNextWorld});
}

void ConstructionGame::Frame(float deltaTime) {
    // Game time moves first, as in a real frame: the mine's timers read it.
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->Step(deltaTime);
    FactoryMgr::Instance().Update(deltaTime);
    TaskMgr::Instance().Update();
    MeteoriteMgr::Instance().Update(deltaTime);
    if (workers) workers->Step();
}

void ConstructionGame::Quit() {
    // Listeners get the chance to write their state before the store is saved.
    Send::SendMsg(SendType::TrySaveData);
    LocalSave::SaveAll();
}

ConstructionGame::~ConstructionGame() {
    if (Send::HasInstance()) Send::UnregisterAll(this);
}

void ConstructionGame::OnNextWorld(const MsgArgs& /*args*/) {
    ChangeWorld();
}

bool ConstructionGame::BuyNextWorld() {
    // Success is read from the counter, which ChangeWorld raises only after a complete change.
    const int32_t changesBefore = worldChanges;
    WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    NewWorldWindow* window = NewWorldWindow::Instance();
    if (window == nullptr || !window->btnGo) return false;
    window->btnGo->Press();
    if (!window->goAccepted()) {
        WindowMgr::Instance().CloseWindow<NewWorldWindow>();
        return false;
    }
    RunUntil([&] { return worldChanges != changesBefore; }, 100, 0.1f);
    return worldChanges != changesBefore;
}

void ConstructionGame::ChangeWorld() {
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    FactoryMgr& worlds = FactoryMgr::Instance();
    FactoryInfo* next = worlds.GetNextFactory();
    // Leaves before anything is reset, so without a next world the current one stays as it is.
    if (next == nullptr || next->WorldID == 0) return;
    MeteoriteMgr::Instance().OnReset();
    wallet.OnReset();
    if (workers) {
        // Workers let go of their jobs before the task list is cleared and the world switched.
        for (auto& worker : workers->workers)
            worker->Reset();
    }
    TaskMgr::Instance().ClearData();
    worlds.SetCurWorldID(next->WorldID);
    worlds.SetCurFactoryID(next->FactoryID);
    worlds.RefreshCurFactoryInfo();
    next->UnLockWorld();
    // The new world starts with a full load of both raw materials, where it has storage for them.
    for (EnumCurrencyType raw : {EnumCurrencyType::Alloy, EnumCurrencyType::Chip}) {
        if (FacilityStorageData* point = next->facilityInfo->GetStorageData(raw))
            point->AddStorage(point->maxNum, false);
    }
    wallet.Init();
    MeteoriteMgr::Instance().OnStart();
    worldChanges += 1;
}
