#pragma once
// A button that also tells double clicks and long presses. All times are unscaled seconds, so a paused or
// slowed game does not change how a press feels. Like every button it acts only while interactable (not
// while its window closes).
#include <cstdint>
#include <limits>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

class ButtonExtension : public engine::Button {
public:
    using ButtonClickedEvent = engine::Event<>;

    bool singleClickEnabled = true;
    bool doubleClickEnabled = false;
    float doubleClickTime = 0.3f;
    double lastClickTime = -std::numeric_limits<double>::infinity();
    int32_t clickCount = 0;
    bool longPressEnabled = false;
    double lastPressTime = 0.0;
    float minPressTime = 0.1f;
    bool isPressing = false;
    bool hasInvokedLongPress = false;

    ButtonClickedEvent& onDoubleClick() { return doubleClickEvent; }
    ButtonClickedEvent& onLongPress() { return longPressEvent; }
    ButtonClickedEvent& onLongPressReleaseEvent() { return longPressReleaseEvent; }

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    // The click logic (also for code that presses the button).
    void Press() override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    ButtonClickedEvent doubleClickEvent;
    ButtonClickedEvent longPressEvent;
    ButtonClickedEvent longPressReleaseEvent;
};
