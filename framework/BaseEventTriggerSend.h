#pragma once
// The full-screen touch surface of a window (the main screen's background): its pointer down, drag and up
// become three game-wide control events that any number of listeners (`BaseEventTriggerGet`) follow. The
// owning window calls `InitMsg` each time it opens and `ClearMsg` each time it closes.
//
// This base raises the events and keeps no press state; `BasePassEventTriggerSend` also hands the press on
// to what lies beneath the surface.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace TK::Util {

class BaseEventTriggerSend {
public:
    explicit BaseEventTriggerSend(engine::EventTrigger* trigger);
    virtual ~BaseEventTriggerSend();
    BaseEventTriggerSend(const BaseEventTriggerSend&) = delete;
    BaseEventTriggerSend& operator=(const BaseEventTriggerSend&) = delete;

    engine::Ref<engine::EventTrigger> imgCtrl;
    engine::Ref<engine::Image> img;

    inline static engine::Event<engine::PointerEventData&> OnCtrlUpEvent;
    inline static engine::Event<engine::PointerEventData&> OnCtrlDownEvent;
    inline static engine::Event<engine::PointerEventData&> OnCtrlDragEvent;

    virtual void InitMsg();
    virtual void ClearMsg();
    virtual void OnDrag(engine::PointerEventData& data);
    virtual void OnPointUp(engine::PointerEventData& data);
    virtual void OnPointDown(engine::PointerEventData& data);

private:
    engine::EventHandle dragHandle_;
    engine::EventHandle upHandle_;
    engine::EventHandle downHandle_;
};

}  // namespace TK::Util
