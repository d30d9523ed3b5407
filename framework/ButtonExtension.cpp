/*
 * Adds double-click, long-press and long-press-release events to a button, timed on unscaled time
 * so a paused game does not stop them. A left click goes through Press, while a hold begins in
 * OnPointerDown, is timed in Update and ends in Release.
 */
#include "framework/ButtonExtension.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
double Now() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->time().unscaledTime : 0.0;
}
}  // namespace

void ButtonExtension::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerInputButton::Left) return;
    Press();
}

void ButtonExtension::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Fires on each accepted click, so with both modes enabled a double click also invokes this
    // twice.
    if (singleClickEnabled) onClick().Invoke();
    if (doubleClickEnabled) {
        ++clickCount;
        if (clickCount >= 2) {
            if (Now() - lastClickTime < doubleClickTime) {
                doubleClickEvent.Invoke();
                lastClickTime = -std::numeric_limits<double>::infinity();
                clickCount = 0;
                return;
            }
            // A late second click becomes the first of a new pair. With doubleClickTime 0.3,
            // clicks at 1.0, 1.5 and 1.7 fire once, at 1.7.
            clickCount = 1;
        }
        lastClickTime = Now();
    }
}

void ButtonExtension::OnPointerDown(PointerEventData& data) {
    Button::OnPointerDown(data);
    if (longPressEnabled) {
        isPressing = true;
        hasInvokedLongPress = false;
        lastPressTime = Now();
    }
}

void ButtonExtension::OnPointerUp(PointerEventData& data) {
    Button::OnPointerUp(data);
    Release();
}

void ButtonExtension::Release() {
    if (longPressEnabled && hasInvokedLongPress) longPressReleaseEvent.Invoke();
    isPressing = false;
    hasInvokedLongPress = false;
}

void ButtonExtension::Update() {
    if (isPressing && !hasInvokedLongPress && Now() - lastPressTime >= minPressTime && IsInteractable()) {
        // Set before the event so one hold fires it once.
        hasInvokedLongPress = true;
        longPressEvent.Invoke();
    }
}

void ButtonExtension::OnDisable() {
    Button::OnDisable();
    // A button disabled mid-hold still sends the release event if the long press had fired.
    Release();
}
