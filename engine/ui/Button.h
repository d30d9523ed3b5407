#pragma once
// A clickable control. `onClick` listeners are added and removed by handle; a click counts only while the
// button is active, enabled, interactable and not under a canvas group that forbids interaction (a window
// that is closing turns its group off, so its buttons cannot pay out twice).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    Ref<Graphic> targetGraphic;
    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = Event<>;
    ButtonClickedEvent& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& data) override;
    // What a click does (also for code that presses the button itself).
    virtual void Press();

private:
    ButtonClickedEvent onClick_;
};

}  // namespace engine
