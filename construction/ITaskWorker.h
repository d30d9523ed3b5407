#pragma once
// A worker as the build-task list sees it, and the errand it was given. The worker characters implement it;
// a machine keeps the one worker feeding it by this interface.
//
// The errand (the job and what the worker was told to fetch for it) is kept here, not by each kind of
// worker: the build-task list keeps every job's errand totals up to date as workers change their errands,
// so an idle worker's question never has to walk the other workers.
#include <cstddef>
#include <cstdint>

#include "construction/EnumCurrencyType.h"

class IBuildData;
class TaskWorkerRegister;

// The material a worker is to fetch for its job and how many units.
struct TaskDetails {
    EnumCurrencyType CurrencyType = EnumCurrencyType::None;
    int32_t Amount = 0;

    bool operator==(const TaskDetails&) const = default;
};

class ITaskWorker {
public:
    ITaskWorker() = default;
    ITaskWorker(const ITaskWorker&) = delete;
    ITaskWorker& operator=(const ITaskWorker&) = delete;
    // A worker that goes away leaves the job it was bound to.
    virtual ~ITaskWorker();

    virtual int32_t ID() const = 0;
    virtual void SetID(int32_t value) = 0;
    // The worker's current job; null while idle.
    IBuildData* buildData() const { return buildData_; }
    void SetBuildData(IBuildData* value);
    TaskDetails taskDetails() const { return taskDetails_; }
    void SetTaskDetails(TaskDetails value);
    // How many units the bag holds at most, and how many more it can take now.
    virtual int32_t GetBagCapacity() const = 0;
    virtual int32_t GetRemainBagCapacity() const = 0;
    // The amount and material of the errand while the worker has a job; 0 and None while idle.
    int32_t GetPreHandCount() const { return buildData_ != nullptr ? taskDetails_.Amount : 0; }
    EnumCurrencyType GetPreHandType() const {
        return buildData_ != nullptr ? taskDetails_.CurrencyType : EnumCurrencyType::None;
    }

private:
    friend class TaskWorkerRegister;

    IBuildData* buildData_ = nullptr;
    TaskDetails taskDetails_;
    // Where the build-task list has bound the worker: its register, the job and the worker's place in the
    // job's list of workers.
    TaskWorkerRegister* register_ = nullptr;
    IBuildData* boundJob_ = nullptr;
    size_t boundIndex_ = 0;
};
