#include "framework/BaseEventTriggerSend.h"

#include "engine/core/GameObject.h"
#include "framework/UIUtil.h"

namespace TK::Util {

using engine::EventTriggerType;

BaseEventTriggerSend::BaseEventTriggerSend(engine::EventTrigger* trigger) : imgCtrl(trigger) {
    if (trigger != nullptr)
        img = engine::Ref<engine::Image>(trigger->gameObject()->GetComponent<engine::Image>());
}

// A surface dropped while its window is open must not leave callbacks into freed memory on the trigger.
BaseEventTriggerSend::~BaseEventTriggerSend() {
    dragHandle_.Remove();
    upHandle_.Remove();
    downHandle_.Remove();
}

void BaseEventTriggerSend::InitMsg() {
    // Opening again without a close in between must not double the callbacks.
    ClearMsg();
    engine::EventTrigger* trigger = imgCtrl.Get();
    dragHandle_ = UIUtil::AddListener(trigger, EventTriggerType::Drag, [this](auto& d) { OnDrag(d); });
    upHandle_ = UIUtil::AddListener(trigger, EventTriggerType::PointerUp, [this](auto& d) { OnPointUp(d); });
    downHandle_ =
        UIUtil::AddListener(trigger, EventTriggerType::PointerDown, [this](auto& d) { OnPointDown(d); });
}

void BaseEventTriggerSend::ClearMsg() {
    engine::EventTrigger* trigger = imgCtrl.Get();
    UIUtil::RemoveListener(trigger, dragHandle_);
    UIUtil::RemoveListener(trigger, upHandle_);
    UIUtil::RemoveListener(trigger, downHandle_);
}

void BaseEventTriggerSend::OnDrag(engine::PointerEventData& data) {
    OnCtrlDragEvent.Invoke(data);
}

void BaseEventTriggerSend::OnPointUp(engine::PointerEventData& data) {
    OnCtrlUpEvent.Invoke(data);
}

void BaseEventTriggerSend::OnPointDown(engine::PointerEventData& data) {
    OnCtrlDownEvent.Invoke(data);
}

}  // namespace TK::Util
