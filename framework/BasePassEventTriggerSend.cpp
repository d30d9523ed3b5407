/*
 * Raises the control events and hands the press to what lies under the surface. OnPointDown opens
 * a press, OnDrag marks it as dragged and OnPointUp closes it, with two flags carrying that state
 * between the calls. PassEvent finds the receiver by raycast.
 */
#include "framework/BasePassEventTriggerSend.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace TK::Util {

void BasePassEventTriggerSend::OnPointDown(engine::PointerEventData& data) {
    oncePointDown = true;
    isDrag = false;
    OnCtrlDownEvent.Invoke(data);
    PassEvent(data, engine::EventKind::PointerDown);
}

void BasePassEventTriggerSend::OnDrag(engine::PointerEventData& data) {
    OnCtrlDragEvent.Invoke(data);
    isDrag = true;
}

void BasePassEventTriggerSend::OnPointUp(engine::PointerEventData& data) {
    if (!oncePointDown) return;  // an up without a down of ours
    oncePointDown = false;
    OnCtrlUpEvent.Invoke(data);
    PassEvent(data, engine::EventKind::PointerUp);
    if (!isDrag) PassEvent(data, engine::EventKind::PointerClick);
}

void BasePassEventTriggerSend::PassEvent(engine::PointerEventData& data, engine::EventKind kind) {
    engine::EventSystem* system = engine::EventSystem::current();
    engine::EventTrigger* surface = imgCtrl.Get();
    if (system == nullptr || surface == nullptr) return;
    std::vector<engine::RaycastResult> hits;
    // Each call casts anew, so the up of a press that moved may reach another object than its down
    // did.
    system->RaycastAll(data, hits);
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* go = hit.gameObject.Get();
        // The surface can be among the hits itself; skipping it keeps the event from coming back
        // to these handlers.
        if (go == nullptr || go == surface->gameObject()) continue;
        engine::ExecuteEvents::Execute(go, data, kind);
        return;
    }
}

}  // namespace TK::Util
