#pragma once
// The build-queue panel at the top of a build list: one view per child of its "Layout" child, paired by
// position with the child of its "out" child at the same position. Position 0 is the permanent place,
// position i the owner's queue slot i - 1 (newest first); the views show the scheduled jobs in start order.
//
// The owning window calls InitMsg/ClearMsg with its own messages and RefreshList when it opens; while
// registered the panel redraws on ScheduleChange and RefreshScheduleUIView.
#include <cstdint>
#include <memory>
#include <vector>

#include "construction/ScheduleView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/BroadcastCallBack.h"

class SchedulePanel {
public:
    // Collects the "Layout" and "out" children of the panel's object; the subclass then makes the views.
    explicit SchedulePanel(engine::GameObject* itemGO);
    virtual ~SchedulePanel();
    SchedulePanel(const SchedulePanel&) = delete;
    SchedulePanel& operator=(const SchedulePanel&) = delete;

    // Creates the view of one position over its pair of children. Nothing in the base.
    virtual void AddChild(int32_t /*index*/, engine::Transform* /*layout*/, engine::Transform* /*out*/) {}
    // Binds jobs and slots to the views. Nothing in the base.
    virtual void RefreshList() {}

    void InitMsg();
    void ClearMsg();
    // RefreshList, then every view's marks and time.
    void RefreshView();

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Transform> Trans;
    std::vector<engine::Ref<engine::Transform>> transLayout;
    std::vector<engine::Ref<engine::Transform>> transOut;
    std::vector<std::unique_ptr<ScheduleView>> viewList;

protected:
    // One AddChild per position that has both children (call from the subclass constructor).
    void CreateViews();
    // Position i: the i-th scheduled job, and the slot i - 1 for i >= 1.
    template <class Job>
    void BindViews(const std::vector<Job*>& jobs,
                   const std::vector<std::unique_ptr<ScheduleQueueInfo>>& slots) {
        for (size_t i = 0; i < viewList.size(); ++i) {
            Job* job = i < jobs.size() ? jobs[i] : nullptr;
            ScheduleQueueInfo* slot = i >= 1 && i - 1 < slots.size() ? slots[i - 1].get() : nullptr;
            viewList[i]->SetData(job, slot);
        }
    }

private:
    void OnRefresh(const MsgArgs& args);
    bool registered_ = false;
};
