/*
 * Ties each UI component type to a name, and its settings to the keys a template uses for them.
 * Each Register call returns a builder on which the settings are chained: plain data members as
 * fields, getter and setter pairs as properties, and links to other objects as references. Small
 * helper templates cover the settings that the layout groups share and members inherited from a
 * base class. The JSON codec for padding stands ahead of the registrations, because a template
 * specialisation has to be declared before anything would instantiate it.
 */
#include "engine/ui/UIRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

// Padding as [left, right, top, bottom].
template <>
struct JsonCodec<RectOffset> {
    // Checks the whole array before assigning, so `v` is unchanged when this returns false. [4, 4,
    // 8, 8] reads as 4 left and right, 8 top and bottom; three entries, or a fraction such as 1.5,
    // are refused.
    static bool Read(const JsonValue& j, RectOffset& v) {
        if (!j.is_array() || j.size() != 4) return false;
        for (const auto& e : j) {
            if (!e.is_number_integer()) return false;
        }
        v = {j[0].get<int32_t>(), j[1].get<int32_t>(), j[2].get<int32_t>(), j[3].get<int32_t>()};
        return true;
    }
    // Must keep the element order Read expects, or a value written and read back would swap its
    // sides.
    static JsonValue Write(const RectOffset& v) {
        return JsonValue::array({v.left, v.right, v.top, v.bottom});
    }
};

namespace {
// A field declared on a base class, seen as a member of the registered type.
template <class T, class B, class V>
V T::*As(V B::*member) {
    // The conversion from a base's member pointer to a derived one is implicit here. It is needed
    // because &T::padding has the type of the class that declares the member, not of T, so a
    // template deducing from it would see the base. T is named by the caller; B and V are deduced.
    return member;
}

// Takes the builder by reference, so the caller can go on adding fields to the same one. Needs a
// named builder, as a temporary can't bind to it.
template <class T>
void LayoutGroupFields(ComponentRegistry::Builder<T>& b) {
    b.Field("padding", As<T>(&T::padding)).Field("childAlignment", As<T>(&T::childAlignment));
}
// Takes the builder by value, so the result of Register can be passed straight in; inside, `b` is
// a named object that LayoutGroupFields accepts. T has to have all of the members named below,
// which the horizontal and vertical groups do.
template <class T>
void StackFields(ComponentRegistry::Builder<T> b) {
    LayoutGroupFields(b);
    b.Field("spacing", As<T>(&T::spacing))
        .Field("childForceExpandWidth", As<T>(&T::childForceExpandWidth))
        .Field("childForceExpandHeight", As<T>(&T::childForceExpandHeight))
        .Field("childControlWidth", As<T>(&T::childControlWidth))
        .Field("childControlHeight", As<T>(&T::childControlHeight))
        .Field("reverseArrangement", As<T>(&T::reverseArrangement));
}
}  // namespace

// The quoted names are what templates are written against, so renaming a C++ member is harmless
// while changing a string breaks the templates that use it. Choose a property where the setter
// does more than store: SetFontSize raises 0 to 1 and marks the layout dirty, which writing a bare
// field would skip.
void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition,
                           &RectTransform::SetAnchoredPosition);
    // All four canvas settings go through setters, unlike those of the scaler below, which are
    // bare members.
    ComponentRegistry::Register<Canvas>("Canvas")
        .Property<RenderMode>("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Property<int32_t>("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Property<bool>("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
        .Property<float>("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance);
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
    // Only alpha has a setter here, the same SetAlpha that the DOFade tween calls on each step.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Property<float>("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // raycastTarget goes through As so that it counts as a member of Image; the fields without As
    // are passed directly.
    ComponentRegistry::Register<Image>("Image")
        .Property<Color>("color", &Image::color, &Image::SetColor)
        .Field("raycastTarget", As<Image>(&Image::raycastTarget))
        .Property<std::string>("sprite", &Image::sprite, &Image::SetSprite)
        .Field("imageType", &Image::type)  // "type" names the component in a template
        .Field("fillMethod", &Image::fillMethod)
        .Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    // The value type is spelled out for each property because getter and setter need not agree on
    // it: Text::text returns a const reference, while SetText takes a string by value.
    ComponentRegistry::Register<Text>("Text")
        .Property<Color>("color", &Text::color, &Text::SetColor)
        .Field("raycastTarget", As<Text>(&Text::raycastTarget))
        .Property<std::string>("text", &Text::text, &Text::SetText)
        .Property<int32_t>("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property<std::string>("font", &Text::font, &Text::SetFont)
        .Field("alignment", &Text::alignment)
        .Field("fontStyle", &Text::fontStyle)
        .Field("supportRichText", &Text::supportRichText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow);
    ComponentRegistry::Register<Shadow>("Shadow")
        .Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
    // targetGraphic points at another object rather than holding a value, so it is added with
    // Reference, as are the content and viewport of ScrollRect.
    ComponentRegistry::Register<Button>("Button")
        .Property<bool>("interactable", &Button::interactable, &Button::SetInteractable)
        .Reference("targetGraphic", As<Button>(&Button::targetGraphic));
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Reference("content", &ScrollRect::content)
        .Reference("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    // The preferred sizes are properties with setters, while the minimum and flexible ones are
    // plain fields; keep to that split when adding a size.
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Property<float>("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
        .Property<float>("preferredHeight", &LayoutElement::preferredHeight,
                         &LayoutElement::SetPreferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    StackFields(ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    StackFields(ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup"));
    {
        // The grid shares only padding and child alignment with the stacks. It has no use for
        // StackFields, since it registers its own spacing next to the cell size and constraint.
        // The builder is named because LayoutGroupFields takes a reference.
        auto b = ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
        LayoutGroupFields(b);
        b.Field("cellSize", &GridLayoutGroup::cellSize)
            .Field("spacing", &GridLayoutGroup::spacing)
            .Field("constraint", &GridLayoutGroup::constraint)
            .Field("constraintCount", &GridLayoutGroup::constraintCount);
    }
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    ComponentRegistry::Register<PhysicsRaycaster>("PhysicsRaycaster")
        .Field("eventMask", &PhysicsRaycaster::eventMask)
        .Field("maxDistance", &PhysicsRaycaster::maxDistance);
    ComponentRegistry::Register<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    // No settings are exposed: a template can name this component but has no keys to fill in.
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
}

}  // namespace engine
