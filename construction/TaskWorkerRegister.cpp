/*
 * Records which worker is bound to which job and keeps running errand totals per job, so a total
 * is read without visiting the workers. Attach and Detach move a worker together with its count;
 * errand changes in between arrive from the worker's setters through ErrandChanged. The binding is
 * stored on both sides, in the job's entry and in the worker, and both must change together. An
 * entry exists only while it has a worker.
 */
#include "construction/TaskWorkerRegister.h"

ITaskWorker::~ITaskWorker() {
    // The job's entry holds raw worker pointers, so a dying worker has to leave it first.
    if (register_ != nullptr) register_->RemoveValue(this);
}

void ITaskWorker::SetBuildData(IBuildData* value) {
    // The old errand is read before the field changes, because the register must subtract exactly
    // what it added earlier.
    const int32_t oldCount = GetPreHandCount();
    const EnumCurrencyType oldType = GetPreHandType();
    buildData_ = value;
    if (register_ != nullptr) register_->ErrandChanged(this, oldCount, oldType);
}

void ITaskWorker::SetTaskDetails(TaskDetails value) {
    const int32_t oldCount = GetPreHandCount();
    const EnumCurrencyType oldType = GetPreHandType();
    taskDetails_ = value;
    if (register_ != nullptr) register_->ErrandChanged(this, oldCount, oldType);
}

TaskWorkerRegister::~TaskWorkerRegister() {
    // Workers may outlive the register; clearing their pointers keeps their destructors and
    // setters from calling into it.
    jobs_.ForEach([](const IBuildData*, const Job& job) {
        for (ITaskWorker* worker : job.workers) {
            worker->register_ = nullptr;
            worker->boundJob_ = nullptr;
        }
    });
}

void TaskWorkerRegister::Count(Job& job, int32_t count, EnumCurrencyType type, int32_t sign) {
    job.total += sign * count;
    const auto index = static_cast<size_t>(type);
    // A type outside the table still counts in the total; Errands::Of adds up such types by
    // walking the workers.
    if (index < kTypes) job.byType[index] += sign * count;
}

void TaskWorkerRegister::Lowered(IBuildData* job) {
    if (onTotalLowered) onTotalLowered(job);
}

void TaskWorkerRegister::Attach(IBuildData* job, ITaskWorker* worker) {
    Job& entry = jobs_[job];
    worker->register_ = this;
    worker->boundJob_ = job;
    // Remembering its index lets Detach remove the worker without a search.
    worker->boundIndex_ = entry.workers.size();
    entry.workers.push_back(worker);
    const int32_t count = worker->GetPreHandCount();
    Count(entry, count, worker->GetPreHandType(), 1);
    // A worker told a negative amount lowers the total it joins.
    if (count < 0) Lowered(job);
}

// The worker must be bound. The last worker fills the gap: removing A from [A, B, C] gives [C, B]
// with C's index now 0, so the order of workers is not kept.
void TaskWorkerRegister::Detach(ITaskWorker* worker) {
    IBuildData* job = worker->boundJob_;
    Job& entry = *jobs_.Find(job);
    const size_t index = worker->boundIndex_;
    if (index + 1 != entry.workers.size()) {
        entry.workers[index] = entry.workers.back();
        entry.workers[index]->boundIndex_ = index;
    }
    entry.workers.pop_back();
    const int32_t count = worker->GetPreHandCount();
    Count(entry, count, worker->GetPreHandType(), -1);
    // RemoveKey and Clear read the front worker, so an empty entry must not remain. After this
    // `entry` is no longer valid, and the lines below use only locals and the worker.
    if (entry.workers.empty()) jobs_.Erase(job);
    worker->register_ = nullptr;
    worker->boundJob_ = nullptr;
    // Comes last, so the listener already sees the lowered total and the free worker.
    if (count > 0) Lowered(job);
}

bool TaskWorkerRegister::Add(IBuildData* job, ITaskWorker* worker) {
    // A worker bound anywhere is refused, even for the same job; moving it is the work of
    // RebindValue.
    if (worker == nullptr || worker->register_ != nullptr) return false;
    Attach(job, worker);
    return true;
}

bool TaskWorkerRegister::RebindValue(ITaskWorker* worker, IBuildData* newJob) {
    if (!ContainsValue(worker)) return false;
    if (worker->boundJob_ == newJob) return true;
    Detach(worker);
    Attach(newJob, worker);
    return true;
}

const TaskWorkerRegister::ValueSet& TaskWorkerRegister::GetValues(const IBuildData* job) const {
    static const ValueSet empty;
    const Job* entry = jobs_.Find(job);
    return entry == nullptr ? empty : entry->workers;
}

bool TaskWorkerRegister::Remove(const IBuildData* job, ITaskWorker* worker) {
    if (!ContainsValue(worker) || worker->boundJob_ != job) return false;
    Detach(worker);
    return true;
}

bool TaskWorkerRegister::RemoveKey(const IBuildData* job) {
    Job* entry = jobs_.Find(job);
    if (entry == nullptr) return false;
    const bool lowered = entry->total > 0;
    // The caller's pointer is const but the listener takes a mutable one, so it is taken from a
    // worker before the bindings are cleared.
    IBuildData* key = entry->workers.front()->boundJob_;
    for (ITaskWorker* worker : entry->workers) {
        worker->register_ = nullptr;
        worker->boundJob_ = nullptr;
    }
    jobs_.Erase(job);
    if (lowered) Lowered(key);
    return true;
}

bool TaskWorkerRegister::RemoveValue(ITaskWorker* worker) {
    if (!ContainsValue(worker)) return false;
    Detach(worker);
    return true;
}

void TaskWorkerRegister::Clear() {
    // Jobs are collected first and reported once the map is empty. A listener then reads a total
    // of 0 and cannot disturb the walk.
    std::vector<IBuildData*> lowered;
    jobs_.ForEach([&lowered](const IBuildData*, const Job& job) {
        if (job.total > 0) lowered.push_back(job.workers.front()->boundJob_);
        for (ITaskWorker* worker : job.workers) {
            worker->register_ = nullptr;
            worker->boundJob_ = nullptr;
        }
    });
    jobs_.Clear();
    for (IBuildData* job : lowered)
        Lowered(job);
}

int32_t TaskWorkerRegister::ErrandTotal(const IBuildData* job) const {
    const Job* entry = jobs_.Find(job);
    return entry == nullptr ? 0 : entry->total;
}

int32_t TaskWorkerRegister::ErrandTotal(const IBuildData* job, EnumCurrencyType type) const {
    return ErrandsOf(job).Of(type);
}

int32_t TaskWorkerRegister::Errands::Of(EnumCurrencyType type) const {
    if (job_ == nullptr) return 0;
    const auto index = static_cast<size_t>(type);
    if (index < kTypes) return job_->byType[index];
    // A material outside the known range is counted at the question.
    int32_t sum = 0;
    for (const ITaskWorker* worker : job_->workers) {
        if (worker->GetPreHandType() == type) sum += worker->GetPreHandCount();
    }
    return sum;
}

// Example: going from 5 to 3 of one type takes 5 off and adds 3, so the total falls by 2 and the
// job is reported. A new type with the same count shifts the per-type sums but leaves the total,
// so nothing is reported.
void TaskWorkerRegister::ErrandChanged(ITaskWorker* worker, int32_t oldCount, EnumCurrencyType oldType) {
    // Workers tell their errand again every time they ask; mostly it is the same.
    const int32_t newCount = worker->GetPreHandCount();
    if (newCount == oldCount && worker->GetPreHandType() == oldType) return;
    Job* entry = jobs_.Find(worker->boundJob_);
    if (entry == nullptr) return;
    Count(*entry, oldCount, oldType, -1);
    Count(*entry, newCount, worker->GetPreHandType(), 1);
    if (newCount < oldCount) Lowered(worker->boundJob_);
}
