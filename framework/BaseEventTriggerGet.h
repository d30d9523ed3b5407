#pragma once
// A listener of the touch surface's control events: construction subscribes it, and each event runs the
// matching callback when one is set. It stays subscribed for as long as it lives (and no longer, so an
// event never reaches a listener that is gone).
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace TK::Util {

class BaseEventTriggerGet {
public:
    using Callback = std::function<void(engine::PointerEventData&)>;

    BaseEventTriggerGet();
    virtual ~BaseEventTriggerGet();
    BaseEventTriggerGet(const BaseEventTriggerGet&) = delete;
    BaseEventTriggerGet& operator=(const BaseEventTriggerGet&) = delete;

    engine::Vector3 point;
    Callback OnCtrlUpCallBack;
    Callback OnOnCtrlDownCallBack;
    Callback OnOnCtrlDragCallBack;

    virtual void InitMsg();
    virtual void OnCtrlUp(engine::PointerEventData& data);
    virtual void OnCtrlDown(engine::PointerEventData& data);
    virtual void OnCtrlDrag(engine::PointerEventData& data);

private:
    engine::EventHandle downHandle_;
    engine::EventHandle upHandle_;
    engine::EventHandle dragHandle_;
};

}  // namespace TK::Util
