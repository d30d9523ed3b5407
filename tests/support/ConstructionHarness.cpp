#include "tests/support/ConstructionHarness.h"

#include <algorithm>

#include "construction/CurrencyMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/RefFacilityData.h"
#include "construction/TaskMgr.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"

void FakeWorker::Reset() {
    carried_ = 0;
    job_ = nullptr;
    details_ = {};
}

void FakeWorker::Step() {
    TaskMgr& tasks = TaskMgr::Instance();
    if (carried_ > 0) {
        IBuildData* job = job_;
        const EnumCurrencyType type = details_.CurrencyType;
        carried_ -= 1;
        if (carried_ == 0) {
            // Bag empty: the errand is done; the worker asks again next frame.
            job_ = nullptr;
            details_ = {};
        }
        job->buildItemData()->AddCurrency(type, 1);
        return;
    }
    IBuildData* job = (servesMeteorite && tasks.HaveExtraTask()) ? tasks.WorkerGetExtraTask(this)
                                                                 : tasks.WorkerGetTask(this);
    if (job == nullptr) return;
    job_ = job;
    details_ = tasks.WorkerGetTaskMat(this);
    if (details_.Amount <= 0 || details_.CurrencyType == EnumCurrencyType::None) {
        job_ = nullptr;
        details_ = {};
        return;
    }
    FacilityStorageData* stock =
        FactoryMgr::Instance().curFactoryInfo->facilityInfo->GetStorageData(details_.CurrencyType);
    const int32_t take = stock != nullptr ? std::min(details_.Amount, stock->GetStorageNum()) : 0;
    for (int32_t i = 0; i < take; ++i)
        stock->AddStorage(-1, false);
    carried_ = take;
    details_.Amount = take;
    if (take == 0) job_ = nullptr;
}

FakeWorkerSet::FakeWorkerSet(int32_t count, int32_t bagCapacity, int32_t meteoriteWorkers) {
    for (int32_t i = 0; i < count; ++i) {
        workers.push_back(std::make_unique<FakeWorker>(i + 1, bagCapacity));
        workers.back()->servesMeteorite = i < meteoriteWorkers;
    }
    Send::RegisterMsg(SendType::BuildTaskFinish, {this, &FakeWorkerSet::OnBuildTaskFinish});
}

FakeWorkerSet::~FakeWorkerSet() {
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

void Stock::PutFor(const IBuildData* job) {
    for (const auto& [type, requirement] : job->buildItemData()->BuildDataDic) {
        const int32_t missing = requirement->CostCount - requirement->BuildCount();
        if (missing > 0) Put(type, missing);
    }
}

void ConstructionGame::Boot(int32_t workerCount, int32_t bagCapacity) {
    if (RefFacilityData::cacheMap.empty()) RefDataMgr::Instance().InitBasic();
    TaskMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    MeteoriteMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    MeteoriteMgr::Instance().OnStart();
    workers = std::make_unique<FakeWorkerSet>(workerCount, bagCapacity);
}

void ConstructionGame::Frame(float deltaTime) {
    FactoryMgr::Instance().Update(deltaTime);
    TaskMgr::Instance().Update();
    MeteoriteMgr::Instance().Update(deltaTime);
    if (workers) workers->Step();
}

void ConstructionGame::Quit() {
    Send::SendMsg(SendType::TrySaveData);
    LocalSave::SaveAll();
}

bool ConstructionGame::BuyNextWorld() {
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    const float price = CurrencyMgr::GetLockWorldCoin();
    if (wallet.Coin() < price && price != 0.0f) return false;
    wallet.AddCoin(-price);

    FactoryMgr& worlds = FactoryMgr::Instance();
    FactoryInfo* next = worlds.GetNextFactory();
    if (next == nullptr || next->WorldID == 0) return false;
    MeteoriteMgr::Instance().OnReset();
    wallet.OnReset();
    for (auto& worker : workers->workers)
        worker->Reset();
    TaskMgr::Instance().ClearData();
    worlds.SetCurWorldID(next->WorldID);
    worlds.SetCurFactoryID(next->FactoryID);
    worlds.RefreshCurFactoryInfo();
    next->UnLockWorld();
    for (EnumCurrencyType raw : {EnumCurrencyType::Alloy, EnumCurrencyType::Chip}) {
        if (FacilityStorageData* point = next->facilityInfo->GetStorageData(raw))
            point->AddStorage(point->maxNum, false);
    }
    wallet.Init();
    MeteoriteMgr::Instance().OnStart();
    return true;
}
