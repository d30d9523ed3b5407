#pragma once
// The build-task list that workers serve. Until the construction model stands it has only its life cycle.
#include <cstdint>
#include "framework/Singleton.h"

class TaskMgr : public Singleton<TaskMgr> {
    friend class Singleton<TaskMgr>;

public:
    void Init() {}
    // The list needs no per-frame work.
    void Update() {}
    void Clear() {}

private:
    TaskMgr() = default;
};
