#pragma once
// One position of a build-queue panel: the job scheduled at that position (its icon on the "Layout" child)
// and the queue slot behind it (lock or open mark, buy button and time left on the "out" child).
//
// Position 0 is the permanent place every owner has; position i (i >= 1) shows the owner's slot i - 1.
// A view bound to a running slot is that slot's per-frame callback, so its time counts down on screen.
// The view never trusts a slot it was given earlier: it shows a slot only while the owner still lists it
// (an expired slot is dropped by its owner in the frame it runs out).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "construction/IBuildData.h"
#include "construction/ScheduleQueueInfo.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ScheduleView {
public:
    ScheduleView(int32_t id, engine::Transform* layout, engine::Transform* out);
    virtual ~ScheduleView();
    ScheduleView(const ScheduleView&) = delete;
    ScheduleView& operator=(const ScheduleView&) = delete;

    // The advert (or diamonds) paid for a slot: the kind's owner gets one. Nothing in the base.
    virtual void SuccessAD() {}
    // Binds the job and the slot of this position (either may be null) and shows the job.
    virtual void SetData(IBuildData* job, ScheduleQueueInfo* slot);
    // Marks and time text from the slot.
    virtual void Refresh();
    // The job's icon; the "standby" image and the icon show only while there is a job.
    virtual void Show();

    // The buy button: the click sound, then the advert window for a queue slot.
    void OnBtnAddClick();
    // Connects or disconnects the buy button (the panel's InitMsg / ClearMsg).
    void ConnectButton();
    void DisconnectButton();

    // "{minutes:00}:{seconds:00}" of whole seconds: 61 gives "01:01".
    static std::string FormatTime(float seconds);

    int32_t ID;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Image> imgBG;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::GameObject> bgGo;
    engine::Ref<engine::GameObject> transLock;
    engine::Ref<engine::GameObject> transAdd;
    engine::Ref<engine::Button> btnAdd;
    engine::Ref<engine::Text> txtContinued;
    ScheduleQueueInfo* scheduleQueueInfo = nullptr;

protected:
    // The slots the owner lists now (the current world's building or facility queue).
    virtual const std::vector<std::unique_ptr<ScheduleQueueInfo>>* OwnerSlots() const { return nullptr; }
    // The job's icon sprite name; empty without a job.
    virtual std::string IconName() const { return {}; }
    virtual bool HasJob() const { return false; }
    // The bound slot while its owner still lists it, else null.
    ScheduleQueueInfo* LiveSlot() const;

private:
    void SetMarks(bool locked, bool timeShown);
    engine::EventHandle addHandle_;
    // Lets a slot's callback find out whether this view still exists.
    std::shared_ptr<ScheduleView*> self_;
};
