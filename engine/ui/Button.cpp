/*
 * Tracks left-button presses and turns left clicks into onClick calls. Press makes the active and
 * interactable checks itself, so code that calls it directly is held to the same rules as a
 * pointer.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerInputButton::Left) return;
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerInputButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnDisable() {
    // Disabled in mid-press, the control may not receive the matching PointerUp, so the flag is
    // dropped here.
    pointerDown_ = false;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerInputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace engine
