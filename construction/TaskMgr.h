#pragma once
// The single list of running construction jobs of the current world and the register of which worker works
// on which job. Idle workers ask it for the oldest job that still lacks material after counting what the
// other workers on that job were already told to fetch; meteorite jobs form a list of their own.
//
// Every idle worker asks every frame, so a question must not walk the jobs and their workers: the register
// keeps each job's errand total, and each job list marks the jobs that may still lack material. A mark is
// cleared when a question finds the job served; it is set again whenever the job could lack material once
// more (its errand total went down, a unit's missing total went up, jobs were added or removed).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "construction/IBuildData.h"
#include "construction/ITaskWorker.h"
#include "construction/TaskWorkerRegister.h"
#include "engine/core/FlatHashMap.h"
#include "framework/Singleton.h"

class TaskMgr : public Singleton<TaskMgr> {
    friend class Singleton<TaskMgr>;

public:
    void Init() {}
    void Update() {}

    // A normal job. `isInit` marks a job restored from the saved schedule: it keeps its id, enters no
    // schedule and sends nothing.
    void AddTask(IBuildData* buildData, bool isInit);
    // A meteorite stage; only a restored one announces itself.
    void AddExtraTask(IBuildData* buildData, bool isInit);
    void RemoveTask(IBuildData* buildData, bool isInit);
    void RemoveExtraTask(IBuildData* buildData, bool isInit);

    // The oldest job with open material for this worker (binding the worker to it), or null.
    IBuildData* WorkerGetTask(ITaskWorker* taskWorker);
    IBuildData* WorkerGetExtraTask(ITaskWorker* taskWorker);
    // What the worker should fetch for the job it is bound to; {None, 0} for a worker bound nowhere.
    TaskDetails WorkerGetTaskMat(ITaskWorker* taskWorker);
    // What every other worker bound to the job has been told to fetch, of any material.
    int32_t GetTaskWorkerCapacityFromIBuildData(IBuildData* buildData, const ITaskWorker* taskWorker) const;
    void WorkerRemoveTask(ITaskWorker* taskWorker);
    bool HaveExtraTask() const { return !extraBuildDatas.empty(); }
    // The world change: forgets every job, binding and id.
    void ClearData();

    // The job a worker is bound to, or null.
    IBuildData* BoundJobOf(const ITaskWorker* taskWorker) const {
        return dicListTaskWorker.GetKey(taskWorker);
    }
    bool HasTask(const IBuildData* buildData) const;

    // Normal jobs, oldest build id first, and the meteorite jobs in the order they came. Read them freely;
    // change them only through the operations above.
    std::vector<IBuildData*> buildDatas;
    std::vector<IBuildData*> extraBuildDatas;
    TaskWorkerRegister dicListTaskWorker;
    // The last build id handed out.
    int32_t BuildID = 0;

private:
    // The jobs of one list that may still lack material, by their place in the list.
    struct OpenMarks {
        engine::FlatHashMap<const IBuildData*, size_t> position;
        std::vector<uint64_t> marks;
        // Places follow the list only while nothing was added or removed since they were taken.
        bool stale = true;
        size_t listSize = 0;
        // The units' count of missing totals that went up, when the marks were last all set.
        uint64_t remainRaises = 0;

        void MarkAll(size_t count);
        void Mark(size_t place) { marks[place / 64] |= uint64_t{1} << (place % 64); }
        void Unmark(size_t place) { marks[place / 64] &= ~(uint64_t{1} << (place % 64)); }
        // The first marked place at or after `from`, or `count`.
        size_t NextMarked(size_t from, size_t count) const;
    };

    TaskMgr();
    IBuildData* GetTaskFrom(const std::vector<IBuildData*>& jobs, OpenMarks& open, ITaskWorker* taskWorker);
    void Sync(const std::vector<IBuildData*>& jobs, OpenMarks& open);
    void OnTotalLowered(IBuildData* job);

    OpenMarks openJobs_;
    OpenMarks openExtraJobs_;
};
