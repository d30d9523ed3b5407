#include "framework/UIUtil.h"

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/LayoutRebuilder.h"

namespace TK::Util {

namespace {

bool IsLive(const engine::Object* o) {
    return o != nullptr && o->IsAlive();
}

}  // namespace

void UIUtil::SetText(engine::Text* text, int32_t number) {
    if (IsLive(text)) text->SetText(engine::ToString(number));
}

void UIUtil::SetText(engine::Text* text, double number) {
    if (IsLive(text)) text->SetText(engine::ToString(number));
}

void UIUtil::SetText(engine::Text* text, const engine::DateTime& date) {
    if (IsLive(text)) text->SetText(engine::Format("{0}-{1}-{2}", date.Year(), date.Month(), date.Day()));
}

void UIUtil::SetTextFormat(engine::Text* text, std::string_view format,
                           const std::vector<std::string>& args) {
    if (!IsLive(text)) return;
    std::vector<engine::FormatArg> list(args.begin(), args.end());
    text->SetText(engine::FormatList(format, list));
}

void UIUtil::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (!IsLive(graphic)) return;
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}

void UIUtil::SetRGB(engine::Graphic* graphic, engine::Color rgb) {
    if (!IsLive(graphic)) return;
    graphic->SetColor({rgb.r, rgb.g, rgb.b, graphic->color().a});
}

void UIUtil::SetAnchoredPositionX(engine::RectTransform* rect, float x) {
    if (!IsLive(rect)) return;
    engine::Vector2 p = rect->anchoredPosition();
    p.x = x;
    rect->SetAnchoredPosition(p);
}

void UIUtil::SetAnchoredPositionY(engine::RectTransform* rect, float y) {
    if (!IsLive(rect)) return;
    engine::Vector2 p = rect->anchoredPosition();
    p.y = y;
    rect->SetAnchoredPosition(p);
}

engine::Vector2 UIUtil::GetPreferredSize(engine::RectTransform* rect,
                                         const engine::ContentSizeFitter* fitter) {
    if (!IsLive(rect)) return engine::Vector2::zero();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    auto size = [&](int32_t axis, engine::FitMode mode) {
        return mode == engine::FitMode::MinSize ? engine::LayoutUtility::GetMinSize(rect, axis)
                                                : engine::LayoutUtility::GetPreferredSize(rect, axis);
    };
    const engine::FitMode h = fitter != nullptr ? fitter->horizontalFit : engine::FitMode::Unconstrained;
    const engine::FitMode v = fitter != nullptr ? fitter->verticalFit : engine::FitMode::Unconstrained;
    return {size(0, h), size(1, v)};
}

engine::EventHandle UIUtil::AddListener(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                                        std::function<void(engine::PointerEventData&)> callback) {
    if (!IsLive(trigger)) return {};
    return trigger->AddListener(kind, std::move(callback));
}

void UIUtil::RemoveListener(engine::EventTrigger* trigger, engine::EventHandle& handle) {
    if (IsLive(trigger)) handle.Remove();
}

float UIUtil::ScrollToElement(const engine::ScrollRect* scroll, const engine::RectTransform* element) {
    if (!IsLive(scroll) || !IsLive(element)) return 1.0f;
    const engine::Rect content = scroll->contentBounds();
    const engine::Rect view = scroll->viewBounds();
    const float scrollable = content.height - view.height;
    if (scrollable <= 0.0f) return 1.0f;
    // The element's top below the content's top, in the content's space (items hang downwards).
    const engine::Rect item = element->rect();
    const float top = -(element->anchoredPosition().y + item.yMax());
    return 1.0f - engine::Mathf::Clamp01(top / scrollable);
}

}  // namespace TK::Util
