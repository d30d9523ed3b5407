#pragma once
// The touch surface that lets presses through: besides raising the control events it hands pointer down and
// up to the first object beneath it, and a click as well when the press did not drag, so buttons and scene
// objects under the surface still react. The surface itself never receives what it passes on.
#include "framework/BaseEventTriggerSend.h"

namespace TK::Util {

class BasePassEventTriggerSend : public BaseEventTriggerSend {
public:
    using BaseEventTriggerSend::BaseEventTriggerSend;

    bool oncePointDown = false;  // a press is in progress
    bool isDrag = false;         // the current press has dragged

    void OnDrag(engine::PointerEventData& data) override;
    void OnPointUp(engine::PointerEventData& data) override;
    void OnPointDown(engine::PointerEventData& data) override;

private:
    void PassEvent(engine::PointerEventData& data, engine::EventKind kind);
};

}  // namespace TK::Util
