#pragma once
// The build queue both build lists share: the jobs started and not yet complete (in start order) and the
// bought queue slots (newest first). One job always runs; each live slot lets one more run at once; never
// more than four jobs of one kind.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "construction/ScheduleQueueInfo.h"
#include "framework/Send.h"
#include "screens/ADRewardType.h"
#include "screens/AdsWindow.h"
#include "screens/KVMsgTipWindow.h"

template <class Job>
class BuildSchedule {
public:
    static constexpr int32_t MAX_SCHEDULE = 4;

    virtual ~BuildSchedule() = default;

    // Writes the schedule (ids and slot times) to the store.
    virtual void SaveData() = 0;
    // Some job of this kind is running.
    virtual bool IsBuilding() const = 0;

    int32_t GetScheduleNum() const { return static_cast<int32_t>(ListSchedule.size()); }
    int32_t GetQueueInfoNum() const { return static_cast<int32_t>(ListScheduleQueueInfo.size()); }
    bool IsScheduleMax() const { return GetScheduleNum() >= MAX_SCHEDULE; }
    // The running jobs fill the permanent place and every bought slot.
    bool IsQueueMax() const { return GetScheduleNum() >= GetQueueInfoNum() + 1; }
    bool IsScheduled(const Job* job) const {
        return std::find(ListSchedule.begin(), ListSchedule.end(), job) != ListSchedule.end();
    }

    void AddSchedule(Job* job) {
        if (!IsScheduled(job)) ListSchedule.push_back(job);
        Send::SendMsg(SendType::ScheduleChange);
        SaveData();
    }
    void RemoveSchedule(Job* job) {
        auto it = std::find(ListSchedule.begin(), ListSchedule.end(), job);
        if (it != ListSchedule.end()) ListSchedule.erase(it);
        Send::SendMsg(SendType::ScheduleChange);
        SaveData();
    }

    // A slot bought with a rewarded advert (or diamonds).
    void AddScheduleQueue() {
        auto slot = std::make_unique<ScheduleQueueInfo>();
        slot->Unlock();
        ListScheduleQueueInfo.insert(ListScheduleQueueInfo.begin(), std::move(slot));
        SaveData();
        Send::SendMsg(SendType::RefreshMainNew);
        Send::SendMsg(SendType::RefreshScheduleUIView);
    }

    // The build button of a build list: starts at once when nothing of this kind runs; otherwise refuses a
    // job already queued, shows "Queue Max" at four jobs, and with every place taken first asks for a
    // rewarded advert that buys a slot. True when the job started now.
    bool StartFromBuildList(Job* job) {
        if (!IsBuilding() && ListSchedule.empty()) return job->StartBuild();
        if (IsScheduled(job)) return false;
        if (IsScheduleMax()) {
            KVMsgTipWindow::ShowTip("Queue Max", {});
            return false;
        }
        if (IsQueueMax()) {
            AdsWindow::OpenWindow(ADRewardType::Schedule, [this, job]() {
                if (IsQueueMax()) AddScheduleQueue();
                job->StartBuild();
            });
            return false;
        }
        return job->StartBuild();
    }

protected:
    // Ticks every slot and drops the expired ones, saving when any went.
    void UpdateQueue(float deltaTime) {
        if (ListScheduleQueueInfo.empty()) return;
        for (auto& slot : ListScheduleQueueInfo)
            slot->Update(deltaTime);
        const size_t before = ListScheduleQueueInfo.size();
        std::erase_if(ListScheduleQueueInfo, [](const auto& slot) { return slot->IsExpired(); });
        if (ListScheduleQueueInfo.size() != before) SaveData();
    }
    std::vector<float> SlotTimes() const {
        std::vector<float> times;
        times.reserve(ListScheduleQueueInfo.size());
        for (const auto& slot : ListScheduleQueueInfo)
            times.push_back(slot->TimeLeft);
        return times;
    }
    void RestoreSlots(const std::vector<float>& times) {
        for (float t : times)
            ListScheduleQueueInfo.push_back(std::make_unique<ScheduleQueueInfo>(t));
    }

public:
    std::vector<Job*> ListSchedule;
    std::vector<std::unique_ptr<ScheduleQueueInfo>> ListScheduleQueueInfo;
};
