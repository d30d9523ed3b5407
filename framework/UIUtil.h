#pragma once
// UI element helpers: untranslated text setters, colour setters that keep the other channels, one anchored
// coordinate, the preferred size under a content-size fitter, and event-trigger callbacks. Elements that are
// null or destroyed are left alone. Translated texts go through Util::SetText / SetTextFormat instead.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/text/DateTime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace TK::Util {

class UIUtil {
public:
    // The number in its default text form ("12", "1.5").
    static void SetText(engine::Text* text, int32_t number);
    static void SetText(engine::Text* text, double number);
    // "{0}-{1}-{2}": year, month and day without leading zeros.
    static void SetText(engine::Text* text, const engine::DateTime& date);
    // A composite format filled with the arguments (en-US).
    static void SetTextFormat(engine::Text* text, std::string_view format,
                              const std::vector<std::string>& args);

    // Text, image and raw-image colours are all a graphic's colour.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    // Red, green and blue from `rgb`; the graphic keeps its alpha.
    static void SetRGB(engine::Graphic* graphic, engine::Color rgb);
    static void SetAnchoredPositionX(engine::RectTransform* rect, float x);
    static void SetAnchoredPositionY(engine::RectTransform* rect, float y);

    // After an immediate layout rebuild: per axis the layout minimum size where the fitter fits the
    // minimum, else the preferred size.
    static engine::Vector2 GetPreferredSize(engine::RectTransform* rect,
                                            const engine::ContentSizeFitter* fitter);

    // Adds the callback to the first entry of that kind (appending one when there is none). The handle
    // removes it again.
    static engine::EventHandle AddListener(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                                           std::function<void(engine::PointerEventData&)> callback);
    static void RemoveListener(engine::EventTrigger* trigger, engine::EventHandle& handle);

    // The vertical normalised position that shows `element` (a child of the scroll rect's content) at the
    // top of the view, clamped to the scrollable range.
    static float ScrollToElement(const engine::ScrollRect* scroll, const engine::RectTransform* element);
};

}  // namespace TK::Util
