#pragma once
// Which workers serve which build job, both ways (a worker serves one job at most), and what the workers of
// each job were told to fetch: in total and per material. The build-task list asks these totals of every
// open job whenever an idle worker wants work, so they are kept up to date as workers are bound and unbound
// and as a bound worker's errand changes, never summed at the question.
//
// The same operations as the game's two-way map (`TK::Util::DicList`), with jobs as keys and workers as
// values; a worker knows its own binding, so asking for a worker's job is one read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "construction/ITaskWorker.h"
#include "engine/core/FlatHashMap.h"

class TaskWorkerRegister {
public:
    // A job's workers, in no meaningful order.
    using ValueSet = std::vector<ITaskWorker*>;

    TaskWorkerRegister() = default;
    TaskWorkerRegister(const TaskWorkerRegister&) = delete;
    TaskWorkerRegister& operator=(const TaskWorkerRegister&) = delete;
    // The workers still bound are let go.
    ~TaskWorkerRegister();

    // False, changing nothing, when the worker is already bound (to any job, in any register).
    bool Add(IBuildData* job, ITaskWorker* worker);
    bool ContainsKey(const IBuildData* job) const { return jobs_.Contains(job); }
    bool ContainsValue(const ITaskWorker* worker) const {
        return worker != nullptr && worker->register_ == this;
    }
    bool RebindValue(ITaskWorker* worker, IBuildData* newJob);
    // The job's own list; an empty one for a job without workers. Do not change the register while walking
    // it: any change may move or reorder the lists.
    const ValueSet& GetValues(const IBuildData* job) const;
    // The job of a bound worker, or null.
    IBuildData* GetKey(const ITaskWorker* worker) const {
        return ContainsValue(worker) ? worker->boundJob_ : nullptr;
    }
    bool Remove(const IBuildData* job, ITaskWorker* worker);
    bool RemoveKey(const IBuildData* job);
    bool RemoveValue(ITaskWorker* worker);
    void Clear();

    // The sum of `GetPreHandCount()` over the job's workers, and over those whose errand is of `type`.
    int32_t ErrandTotal(const IBuildData* job) const;
    int32_t ErrandTotal(const IBuildData* job, EnumCurrencyType type) const;
    class Errands;
    // The totals of one job, for several questions about it; good until the register changes.
    Errands ErrandsOf(const IBuildData* job) const;

    // Told of a job whose errand total has just gone down, so that it may lack material again.
    std::function<void(IBuildData*)> onTotalLowered;

private:
    friend class ITaskWorker;

    static constexpr size_t kTypes = static_cast<size_t>(EnumCurrencyType::SmartChip) + 1;
    struct Job {
        ValueSet workers;
        int32_t total = 0;
        std::array<int32_t, kTypes> byType{};
    };

    void Attach(IBuildData* job, ITaskWorker* worker);
    void Detach(ITaskWorker* worker);
    void Count(Job& job, int32_t count, EnumCurrencyType type, int32_t sign);
    void Lowered(IBuildData* job);
    // A bound worker's errand was `oldCount` of `oldType` and is now what it reports.
    void ErrandChanged(ITaskWorker* worker, int32_t oldCount, EnumCurrencyType oldType);

    engine::FlatHashMap<const IBuildData*, Job> jobs_;
};

class TaskWorkerRegister::Errands {
public:
    int32_t Total() const { return job_ != nullptr ? job_->total : 0; }
    int32_t Of(EnumCurrencyType type) const;

private:
    friend class TaskWorkerRegister;
    explicit Errands(const Job* job) : job_(job) {}
    const Job* job_;
};

inline TaskWorkerRegister::Errands TaskWorkerRegister::ErrandsOf(const IBuildData* job) const {
    return Errands(jobs_.Find(job));
}
