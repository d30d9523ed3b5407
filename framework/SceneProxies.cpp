/*
 * Turns an object a little each frame, and passes pointer presses on a scene object to a callback,
 * keeping the listener's handle so that it can be removed.
 */
#include "framework/SceneProxies.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/EventTrigger.h"

namespace Tarvik {

void RotateProxy::Update() {
    // Scaling by frame time keeps the pace independent of the frame rate: 90 degrees per second
    // over 0.02 s turns 1.8 degrees.
    transform()->Rotate(speed * engine::Time::deltaTime(), engine::Space::Self);
}

void EventTriggerProxy::Init() {
    const int32_t layer = engine::LayerMask::NameToLayer("Etr");
    if (layer >= 0) {
        gameObject()->SetLayer(layer);
    } else {
        engine::Log::Warning("EventTriggerProxy: no layer named Etr; " + gameObject()->name() +
                             " keeps its own");
    }
    auto* trigger = gameObject()->GetOrAddComponent<engine::EventTrigger>();
    // A second Init must not make each press call back twice.
    handle_.Remove();
    // The listener holds a Ref and not `this`, and skips the press when Get returns null.
    engine::Ref<EventTriggerProxy> self(this);
    handle_ = trigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
        if (EventTriggerProxy* p = self.Get()) p->OnPointerDown();
    });
}

void EventTriggerProxy::OnPointerDown() {
    if (onPointDown) onPointDown();
}

void EventTriggerProxy::OnDestroy() {
    handle_.Remove();
}

}  // namespace Tarvik
