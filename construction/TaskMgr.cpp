/*
 * Keeps the running jobs in two lists and answers workers who ask for one. A question first brings
 * the list's marks up to date in Sync, then walks the marked places, compares each job's missing
 * units with the errand total in the register, and binds the worker to the answer. Changing a list
 * makes its marks stale, while a lowered errand total comes back through onTotalLowered and marks
 * that job again. Both lists share the one register, so a worker has at most one job across them.
 */
#include "construction/TaskMgr.h"

#include <algorithm>
#include <bit>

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

TaskMgr::TaskMgr() {
    // Without this hook a job whose worker left would stay unmarked and not be offered again until
    // all marks were reset.
    dicListTaskWorker.onTotalLowered = [this](IBuildData* job) { OnTotalLowered(job); };
}

// Rounds up to whole 64-bit words: 70 jobs take two words. The bits past the last job are set too,
// and NextMarked filters them out.
void TaskMgr::OpenMarks::MarkAll(size_t count) {
    marks.assign((count + 63) / 64, ~uint64_t{0});
}

size_t TaskMgr::OpenMarks::NextMarked(size_t from, size_t count) const {
    if (from >= count) return count;
    size_t word = from / 64;
    // Hides the places before `from` in its own word: for 70 the word is 1 and its lowest 6 bits
    // are cleared. Later words are read whole.
    uint64_t bits = marks[word] & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word >= marks.size()) return count;
        bits = marks[word];
    }
    const size_t place = word * 64 + static_cast<size_t>(std::countr_zero(bits));
    return place < count ? place : count;
}

void TaskMgr::Sync(const std::vector<IBuildData*>& jobs, OpenMarks& open) {
    // The size check also catches a list that grew or shrank without its stale flag. Places are
    // indexes into the list, so they are all retaken before a mark is used.
    if (open.stale || open.listSize != jobs.size()) {
        open.position.Clear();
        for (size_t i = 0; i < jobs.size(); ++i)
            open.position[jobs[i]] = i;
        open.listSize = jobs.size();
        open.stale = false;
        open.MarkAll(jobs.size());
        open.remainRaises = BuildItemData::RemainRaises();
    } else if (open.remainRaises != BuildItemData::RemainRaises()) {
        // Some unit misses more than before: any job may lack material again.
        open.MarkAll(jobs.size());
        open.remainRaises = BuildItemData::RemainRaises();
    }
}

void TaskMgr::OnTotalLowered(IBuildData* job) {
    // The register does not say which list holds the job, so both are tried. A stale list can be
    // skipped because its next Sync marks everything anyway.
    for (OpenMarks* open : {&openJobs_, &openExtraJobs_}) {
        if (open->stale) continue;
        if (const size_t* place = open->position.Find(job)) open->Mark(*place);
    }
}

bool TaskMgr::HasTask(const IBuildData* buildData) const {
    return Contains(buildDatas, buildData) || Contains(extraBuildDatas, buildData);
}

void TaskMgr::AddTask(IBuildData* buildData, bool isInit) {
    // A job already listed is ignored before it could get a second id or enter the schedule twice.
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
    openJobs_.stale = true;
    if (isInit) return;
    if (auto* part = dynamic_cast<BuildingItemData*>(buildData)) {
        part->buildingInfo->AddSchedule(part);
    } else if (auto* facility = dynamic_cast<FacilityData*>(buildData)) {
        facility->facilityInfo->AddSchedule(facility);
    }
    SendStartMessages(buildData);
}

// Extra jobs get no build id and join no building or facility schedule; their order is simply the
// order of arrival.
void TaskMgr::AddExtraTask(IBuildData* buildData, bool isInit) {
    if (buildData == nullptr || Contains(extraBuildDatas, buildData)) return;
    SetBuilding(buildData);
    extraBuildDatas.push_back(buildData);
    openExtraJobs_.stale = true;
    if (isInit) SendStartMessages(buildData);
}

// Workers stay bound to the removed job in the register. When such a worker asks again, the job is
// no longer found among the places, so it is not offered.
void TaskMgr::RemoveTask(IBuildData* buildData, bool isInit) {
    auto it = std::find(buildDatas.begin(), buildDatas.end(), buildData);
    if (it == buildDatas.end()) return;
    buildDatas.erase(it);
    openJobs_.stale = true;
    if (isInit) return;
    if (auto* part = dynamic_cast<BuildingItemData*>(buildData)) {
        part->buildingInfo->RemoveSchedule(part);
    } else if (auto* facility = dynamic_cast<FacilityData*>(buildData)) {
        facility->facilityInfo->RemoveSchedule(facility);
    }
}

void TaskMgr::RemoveExtraTask(IBuildData* buildData, bool /*isInit*/) {
    auto it = std::find(extraBuildDatas.begin(), extraBuildDatas.end(), buildData);
    if (it == extraBuildDatas.end()) return;
    extraBuildDatas.erase(it);
    openExtraJobs_.stale = true;
}

// Example: a job misses 10 units and its workers fetch 10, 4 of them by the asking worker. For the
// others 10 - 10 = 0, so the job is closed and loses its mark; for this worker 10 - 10 + 4 = 4, so
// it may keep the job.
IBuildData* TaskMgr::GetTaskFrom(const std::vector<IBuildData*>& jobs, OpenMarks& open,
                                 ITaskWorker* taskWorker) {
    if (taskWorker == nullptr) return nullptr;
    Sync(jobs, open);
    // A job is open when it misses units beyond what its bound workers were told to fetch; for the asking
    // worker its own errand counts for no job, so its own job is open to it with that errand given back.
    IBuildData* bound = dicListTaskWorker.GetKey(taskWorker);
    const size_t count = jobs.size();
    // The oldest job other than its own that is open to every worker; marks of jobs found served go.
    size_t first = count;
    // Clearing marks on the way is what keeps later questions short, as served jobs are not looked
    // at again until something marks them.
    for (size_t place = open.NextMarked(0, count); place < count; place = open.NextMarked(place + 1, count)) {
        IBuildData* job = jobs[place];
        const int32_t remain = job->GetTaskRemainNum();
        if (remain <= 0 || remain - dicListTaskWorker.ErrandTotal(job) <= 0) {
            open.Unmark(place);
            continue;
        }
        // The worker's own job is judged after the loop, with its errand given back; its mark
        // stays for other workers.
        if (job == bound) continue;
        first = place;
        break;
    }
    IBuildData* answer = first < count ? jobs[first] : nullptr;
    if (bound != nullptr) {
        const size_t* own = open.position.Find(bound);
        // The own job wins only if it is older than the first open one. With none found, `first`
        // equals the count and any place in the list qualifies. The mark is not consulted, since
        // it speaks for the other workers.
        if (own != nullptr && *own < first) {
            const int32_t remain = bound->GetTaskRemainNum();
            if (remain > 0 &&
                remain - dicListTaskWorker.ErrandTotal(bound) + taskWorker->GetPreHandCount() > 0)
                answer = bound;
        }
    }
    // With nothing to offer, an existing binding is left as it was.
    if (answer == nullptr) return nullptr;
    if (bound == nullptr) {
        dicListTaskWorker.Add(answer, taskWorker);
    } else if (bound != answer) {
        // The worker's current errand moves with it: the old job's total falls and the new job's
        // rises until the worker is told something else.
        dicListTaskWorker.RebindValue(taskWorker, answer);
    }
    FactoryViewMgr::Instance().ShowBuildUI(answer);
    return answer;
}

IBuildData* TaskMgr::WorkerGetTask(ITaskWorker* taskWorker) {
    return GetTaskFrom(buildDatas, openJobs_, taskWorker);
}

IBuildData* TaskMgr::WorkerGetExtraTask(ITaskWorker* taskWorker) {
    return GetTaskFrom(extraBuildDatas, openExtraJobs_, taskWorker);
}

TaskDetails TaskMgr::WorkerGetTaskMat(ITaskWorker* taskWorker) {
    IBuildData* job = BoundJobOf(taskWorker);
    if (job == nullptr) return {};
    return job->GetEnumCurrencyType(taskWorker);
}

int32_t TaskMgr::GetTaskWorkerCapacityFromIBuildData(IBuildData* buildData,
                                                     const ITaskWorker* taskWorker) const {
    int32_t sum = dicListTaskWorker.ErrandTotal(buildData);
    // The own errand is taken off only if the worker is bound to this very job; otherwise it was
    // not in the total.
    if (taskWorker != nullptr && dicListTaskWorker.GetKey(taskWorker) == buildData)
        sum -= taskWorker->GetPreHandCount();
    return sum;
}

void TaskMgr::WorkerRemoveTask(ITaskWorker* taskWorker) {
    dicListTaskWorker.RemoveValue(taskWorker);
}

void TaskMgr::ClearData() {
    buildDatas.clear();
    extraBuildDatas.clear();
    // Clearing the register can still call back and set marks, so the stale flags are raised after
    // it. The next Sync then rebuilds the places from the new list.
    dicListTaskWorker.Clear();
    openJobs_.stale = true;
    openExtraJobs_.stale = true;
    BuildID = 0;
}
