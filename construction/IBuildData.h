#pragma once
// A construction job as the build-task list and the workers see it: a building part or a facility level.
#include <cstdint>

#include "construction/BuildingState.h"
#include "construction/ITaskWorker.h"

class BuildItemData;

class IBuildData {
public:
    virtual ~IBuildData() = default;

    // The job's place in the build order while it is scheduled.
    virtual int32_t BuildID() const = 0;
    virtual void SetBuildID(int32_t value) = 0;
    // The job belongs to the meteorite mine (its own worker pool, no build time).
    virtual bool IsMeteorite() const = 0;
    virtual ::BuildType BuildType() const = 0;
    virtual void SetBuildType(::BuildType value) = 0;
    // The job's construction unit, owned by the job for the life of its world.
    virtual BuildItemData* buildItemData() const = 0;
    // Units of every material still missing.
    virtual int32_t GetTaskRemainNum() const = 0;
    // What the asking worker should fetch next.
    virtual TaskDetails GetEnumCurrencyType(const ITaskWorker* taskWorker) const = 0;
    // The job's coin price.
    virtual float GetCost() const = 0;
};
