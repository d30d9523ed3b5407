#pragma once
// What the part row and the facility row of the build lists share: icon, title, NEW marker, the lock with its
// reason, the "Under Construction" cover, the build and upgrade buttons, and the build press with the queue
// rules.
//
// The press checks the price again: the button's look follows the wallet one frame late (redraws are
// gathered), so a second press in the same frame must not open an advert for a job the wallet can no longer
// pay. An advert reward looks its job up again in the current world, so a reward that comes late (after a
// world change or a spend) starts nothing it should not.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "construction/BtnView.h"
#include "construction/BuildItemData.h"
#include "construction/BuildSchedule.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MultiplePrefabs.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "screens/ADRewardType.h"
#include "screens/AdsWindow.h"
#include "screens/KVMsgTipWindow.h"

class BuildRowView : public Tarvik::BaseVH {
public:
    BuildRowView() = default;
    ~BuildRowView() override;
    BuildRowView(const BuildRowView&) = delete;
    BuildRowView& operator=(const BuildRowView&) = delete;

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtTittle;  // spelled so
    engine::Ref<engine::GameObject> goNew;
    engine::Ref<engine::GameObject> transConstruction;
    engine::Ref<engine::Text> txtConstruction;
    engine::Ref<engine::GameObject> transLock;
    engine::Ref<engine::Text> txtLock;
    std::unique_ptr<BtnView> btnBuildView;
    std::unique_ptr<BtnView> btnUpgradeView;

    // Finds the shared children, then the row's own (`CollectOwnViews`); the build button presses
    // `OnBtnBuildClick`.
    void CollectViews() override;

    virtual void OnBtnBuildClick() = 0;
    virtual void StartBuild() = 0;

protected:
    virtual void CollectOwnViews(engine::GameObject* go) = 0;
    // The child at `path` of `root`; null, with an error line naming the row, when there is none.
    engine::GameObject* ChildObject(engine::GameObject* root, const char* path) const;
    // The row's class name, for its log lines.
    std::string RowName() const;

    // The lock face with its reason (`SetText`, or `SetTextFormat` with `args`).
    void ShowLock(const std::string& reason);
    void ShowLock(const std::string& reason, const std::vector<std::string>& args);
    void HideButtons();
    // The cover of a scheduled job: "Under Construction" while `working`, else "Queuing".
    void ShowConstruction(bool working);
    // The button face: `button` (the build or the upgrade button) with the materials of `unit` at `level` and
    // the coin price; the other button hidden.
    void ShowButton(BtnView& button, const BuildItemData* unit, int32_t level, float cost);

    static bool CanPay(float price);

    // The build press. A job that is not of the current world (`currentQueue()` is not `jobQueue`) does
    // nothing; a price the wallet cannot pay logs "<row>: <priceShort>". Something of the job's kind runs or
    // is queued: a scheduled job does nothing, four jobs show "Queue Max", a full queue opens the advert for
    // a place whose reward looks the job up again (`findAgain` in the current world; another world by then:
    // logged, nothing) and passes it to `successAD`; otherwise the job starts. Nothing runs: a unit already
    // building or waiting out its time does nothing, else the job starts.
    template <class Queue, class Job>
    void PressBuild(Job* job, const Queue* jobQueue, Queue* (*currentQueue)(), const std::string& priceShort,
                    std::function<Job*(Queue&)> findAgain, void (*successAD)(Job*));

    engine::EventHandle buildHandle_;
    engine::EventHandle upgradeHandle_;
};

template <class Queue, class Job>
void BuildRowView::PressBuild(Job* job, const Queue* jobQueue, Queue* (*currentQueue)(),
                              const std::string& priceShort, std::function<Job*(Queue&)> findAgain,
                              void (*successAD)(Job*)) {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    Queue* queue = currentQueue();
    if (queue == nullptr || jobQueue != queue) return;
    if (!CanPay(job->GetCoinCost())) {
        engine::Log::Warning(RowName() + ": " + priceShort);
        return;
    }
    if (queue->IsBuilding() || queue->GetScheduleNum() > 0) {
        if (queue->IsScheduled(job)) return;
        if (queue->IsScheduleMax()) {
            KVMsgTipWindow::ShowTip("Queue Max", {});
            return;
        }
        if (queue->IsQueueMax()) {
            const int32_t world = FactoryMgr::Instance().GetWorldID();
            AdsWindow::OpenWindow(
                ADRewardType::Schedule, [world, currentQueue, findAgain, successAD, who = RowName()] {
                    Queue* now = currentQueue();
                    if (now == nullptr || FactoryMgr::Instance().GetWorldID() != world) {
                        engine::Log::Warning(who + ": the advert for a queue place ended in another world");
                        return;
                    }
                    successAD(findAgain(*now));
                });
            return;
        }
        StartBuild();
        return;
    }
    const BuildingState state = job->buildItemData()->State();
    if (state == BuildingState::Building || state == BuildingState::WaitBuildOver) return;
    StartBuild();
}
