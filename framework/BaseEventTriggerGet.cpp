/*
 * Passes the static control events of BaseEventTriggerSend on to the callbacks of one listener.
 * The constructor subscribes lambdas that capture `this` and call the virtual handlers; the
 * destructor takes them off through the stored handles. An event whose callback is unset is
 * ignored.
 */
#include "framework/BaseEventTriggerGet.h"

#include "framework/BaseEventTriggerSend.h"

namespace TK::Util {

BaseEventTriggerGet::BaseEventTriggerGet() {
    // A virtual call made in a constructor stays in this class, so a derived InitMsg does not run
    // here.
    InitMsg();
}

BaseEventTriggerGet::~BaseEventTriggerGet() {
    downHandle_.Remove();
    upHandle_.Remove();
    dragHandle_.Remove();
}

void BaseEventTriggerGet::InitMsg() {
    if (downHandle_.valid()) return;  // subscribed once for the listener's life
    downHandle_ = BaseEventTriggerSend::OnCtrlDownEvent.AddListener([this](auto& d) { OnCtrlDown(d); });
    upHandle_ = BaseEventTriggerSend::OnCtrlUpEvent.AddListener([this](auto& d) { OnCtrlUp(d); });
    dragHandle_ = BaseEventTriggerSend::OnCtrlDragEvent.AddListener([this](auto& d) { OnCtrlDrag(d); });
}

void BaseEventTriggerGet::OnCtrlUp(engine::PointerEventData& data) {
    if (OnCtrlUpCallBack) OnCtrlUpCallBack(data);
}

void BaseEventTriggerGet::OnCtrlDown(engine::PointerEventData& data) {
    if (OnOnCtrlDownCallBack) OnOnCtrlDownCallBack(data);
}

void BaseEventTriggerGet::OnCtrlDrag(engine::PointerEventData& data) {
    if (OnOnCtrlDragCallBack) OnOnCtrlDragCallBack(data);
}

}  // namespace TK::Util
