#pragma once
// A worker as the build-task list sees it, and the errand it was given. The worker characters implement it;
// a machine keeps the one worker feeding it by this interface.
#include <cstdint>

#include "construction/EnumCurrencyType.h"

class IBuildData;

// The material a worker is to fetch for its job and how many units.
struct TaskDetails {
    EnumCurrencyType CurrencyType = EnumCurrencyType::None;
    int32_t Amount = 0;

    bool operator==(const TaskDetails&) const = default;
};

class ITaskWorker {
public:
    virtual ~ITaskWorker() = default;

    virtual int32_t ID() const = 0;
    virtual void SetID(int32_t value) = 0;
    // The worker's current job; null while idle.
    virtual IBuildData* buildData() const = 0;
    virtual void SetBuildData(IBuildData* value) = 0;
    virtual TaskDetails taskDetails() const = 0;
    virtual void SetTaskDetails(TaskDetails value) = 0;
    // How many units the bag holds at most, and how many more it can take now.
    virtual int32_t GetBagCapacity() const = 0;
    virtual int32_t GetRemainBagCapacity() const = 0;
    // The amount and material of the errand while the worker has a job; 0 and None while idle.
    virtual int32_t GetPreHandCount() const = 0;
    virtual EnumCurrencyType GetPreHandType() const = 0;
};
