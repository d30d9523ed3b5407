#include "construction/TaskMgr.h"

#include <algorithm>

#include "construction/BuildItemData.h"
#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryViewMgr.h"
#include "framework/Send.h"

namespace {

bool Contains(const std::vector<IBuildData*>& list, const IBuildData* job) {
    return std::find(list.begin(), list.end(), job) != list.end();
}

void SetBuilding(IBuildData* job) {
    if (BuildItemData* unit = job->buildItemData()) unit->SetState(BuildingState::Building);
}

void SendStartMessages(IBuildData* job) {
    Send::SendMsg(SendType::RefreshBuildWinData);
    Send::SendMsg(SendType::RefreshBuildStateView, BuildItemData::AsArg(job->buildItemData()));
}

}  // namespace

bool TaskMgr::HasTask(const IBuildData* buildData) const {
    return Contains(buildDatas, buildData) || Contains(extraBuildDatas, buildData);
}

void TaskMgr::AddTask(IBuildData* buildData, bool isInit) {
    if (buildData == nullptr || Contains(buildDatas, buildData)) return;
    if (!isInit) {
        BuildID += 1;
        buildData->SetBuildID(BuildID);
    }
    SetBuilding(buildData);
    // Ids are unique, so inserting after every job with a smaller or equal id keeps the list sorted.
    auto at = std::upper_bound(buildDatas.begin(), buildDatas.end(), buildData->BuildID(),
                               [](int32_t id, const IBuildData* job) { return id < job->BuildID(); });
    buildDatas.insert(at, buildData);
    if (isInit) return;
    if (auto* part = dynamic_cast<BuildingItemData*>(buildData)) {
        part->buildingInfo->AddSchedule(part);
    } else if (auto* facility = dynamic_cast<FacilityData*>(buildData)) {
        facility->facilityInfo->AddSchedule(facility);
    }
    SendStartMessages(buildData);
}

void TaskMgr::AddExtraTask(IBuildData* buildData, bool isInit) {
    if (buildData == nullptr || Contains(extraBuildDatas, buildData)) return;
    SetBuilding(buildData);
    extraBuildDatas.push_back(buildData);
    if (isInit) SendStartMessages(buildData);
}

void TaskMgr::RemoveTask(IBuildData* buildData, bool isInit) {
    auto it = std::find(buildDatas.begin(), buildDatas.end(), buildData);
    if (it == buildDatas.end()) return;
    buildDatas.erase(it);
    if (isInit) return;
    if (auto* part = dynamic_cast<BuildingItemData*>(buildData)) {
        part->buildingInfo->RemoveSchedule(part);
    } else if (auto* facility = dynamic_cast<FacilityData*>(buildData)) {
        facility->facilityInfo->RemoveSchedule(facility);
    }
}

void TaskMgr::RemoveExtraTask(IBuildData* buildData, bool /*isInit*/) {
    auto it = std::find(extraBuildDatas.begin(), extraBuildDatas.end(), buildData);
    if (it != extraBuildDatas.end()) extraBuildDatas.erase(it);
}

IBuildData* TaskMgr::GetTaskFrom(const std::vector<IBuildData*>& jobs, ITaskWorker* taskWorker) {
    if (taskWorker == nullptr) return nullptr;
    // Every idle worker runs this over the open jobs each frame. The worker's own errand counts for no job,
    // so it is summed with the others and given back on the job it is bound to: the loop over a job's
    // workers then has no branch that depends on who they are.
    IBuildData* bound = dicListTaskWorker.GetKey(taskWorker);
    const int32_t ownErrand = bound != nullptr ? taskWorker->GetPreHandCount() : 0;
    for (IBuildData* job : jobs) {
        // Open = missing units minus what the other bound workers were told to fetch.
        int32_t open = job->GetTaskRemainNum();
        if (open <= 0) continue;
        for (ITaskWorker* worker : dicListTaskWorker.GetValues(job))
            open -= worker->GetPreHandCount();
        if (job == bound) open += ownErrand;
        if (open <= 0) continue;
        if (bound == nullptr) {
            dicListTaskWorker.Add(job, taskWorker);
        } else if (bound != job) {
            dicListTaskWorker.RebindValue(taskWorker, job);
        }
        FactoryViewMgr::Instance().ShowBuildUI(job);
        return job;
    }
    return nullptr;
}

IBuildData* TaskMgr::WorkerGetTask(ITaskWorker* taskWorker) {
    return GetTaskFrom(buildDatas, taskWorker);
}

IBuildData* TaskMgr::WorkerGetExtraTask(ITaskWorker* taskWorker) {
    return GetTaskFrom(extraBuildDatas, taskWorker);
}

TaskDetails TaskMgr::WorkerGetTaskMat(ITaskWorker* taskWorker) {
    IBuildData* job = BoundJobOf(taskWorker);
    if (job == nullptr) return {};
    return job->GetEnumCurrencyType(taskWorker);
}

int32_t TaskMgr::GetTaskWorkerCapacityFromIBuildData(IBuildData* buildData,
                                                     const ITaskWorker* taskWorker) const {
    int32_t sum = 0;
    for (ITaskWorker* worker : dicListTaskWorker.GetValues(buildData)) {
        if (worker != taskWorker) sum += worker->GetPreHandCount();
    }
    return sum;
}

void TaskMgr::WorkerRemoveTask(ITaskWorker* taskWorker) {
    dicListTaskWorker.RemoveValue(taskWorker);
}

void TaskMgr::ClearData() {
    buildDatas.clear();
    extraBuildDatas.clear();
    dicListTaskWorker.Clear();
    BuildID = 0;
}
