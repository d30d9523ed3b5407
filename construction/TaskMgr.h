#pragma once
// The single list of running construction jobs of the current world and the register of which worker works
// on which job. Idle workers ask it for the oldest job that still lacks material after counting what the
// other workers on that job were already told to fetch; meteorite jobs form a list of their own.
#include <cstdint>
#include <vector>

#include "construction/IBuildData.h"
#include "construction/ITaskWorker.h"
#include "framework/DicList.h"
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
        return dicListTaskWorker.GetKey(const_cast<ITaskWorker*>(taskWorker));
    }
    bool HasTask(const IBuildData* buildData) const;

    // Normal jobs, oldest build id first.
    std::vector<IBuildData*> buildDatas;
    std::vector<IBuildData*> extraBuildDatas;
    TK::Util::DicList<IBuildData*, ITaskWorker*> dicListTaskWorker;
    // The last build id handed out.
    int32_t BuildID = 0;

private:
    TaskMgr() = default;
    IBuildData* GetTaskFrom(const std::vector<IBuildData*>& jobs, ITaskWorker* taskWorker);
};
