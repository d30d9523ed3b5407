/*
 * Ties template names to C++ component types and to the values a template may set on them, in one
 * chained call per type. A value is bound in one of three ways: Field takes a member pointer,
 * Property a getter with a setter, and Reference a link to another component. The engine's own
 * sets go in first, then the framework's types.
 */
#include "framework/FrameworkUiRegistration.h"

#include "engine/anim/AnimModule.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "framework/AnimText.h"
#include "framework/ButtonExtension.h"
#include "framework/FPSDisplay.h"
#include "framework/FxCoinProxy.h"
#include "framework/GlobalExceptionHandler.h"
#include "framework/KVGraphicRaycaster.h"
#include "framework/LangProxy.h"
#include "framework/LoadingWindow.h"
#include "framework/PointProxy.h"
#include "framework/RevealInfo.h"
#include "framework/SafeAdapt.h"
#include "framework/SceneProxies.h"
#include "framework/ShowAniProxy.h"
#include "framework/UIRootTwoD.h"
#include "framework/WindowInfo.h"
#include "framework/WorldMaskWindow.h"

using engine::ComponentRegistry;

void RegisterFrameworkUiComponents() {
    engine::RegisterUiComponents();
    // The world mask's cover is an animator on its template.
    engine::AnimModule::RegisterComponents();
    // The strings are the names templates use, while the member pointers are checked by the
    // compiler. Renaming a member therefore stops the build until this list follows, but changing
    // a string compiles without complaint and has to be matched in the templates.
    ComponentRegistry::Register<WindowInfo>("WindowInfo")
        .Field("windowType", &WindowInfo::windowType)
        .Field("openAnimType", &WindowInfo::openAnimType)
        .Field("closeAnimType", &WindowInfo::closeAnimType)
        .Field("animTime", &WindowInfo::animTime)
        .Field("closeOnEmpty", &WindowInfo::closeOnEmpty)
        .Field("mask", &WindowInfo::mask)
        .Field("defaultPos", &WindowInfo::defaultPos)
        .Field("openPos", &WindowInfo::openPos)
        .Field("group", &WindowInfo::group);
    // No values are listed for this type, so its registration offers a template the component's
    // name and nothing to set.
    ComponentRegistry::Register<LoadingWindow>("LoadingWindow");
    // The registered name leaves out the namespace, as the other names here do, so a type with the
    // same short name in another namespace would need a different string.
    ComponentRegistry::Register<Tarvik::WorldMaskWindow>("WorldMaskWindow");
    ComponentRegistry::Register<UIRootTwoD>("UIRootTwoD").Field("MaxRate", &UIRootTwoD::MaxRate);
    ComponentRegistry::Register<KVGraphicRaycaster>("KVGraphicRaycaster");
    ComponentRegistry::Register<SafeAdapt>("SafeAdapt").Field("AdaptMoveY", &SafeAdapt::AdaptMoveY);
    // interactable goes through SetInteractable, so whatever the setter does also happens when a
    // template supplies the value. The five click and press settings are bound straight to their
    // members.
    ComponentRegistry::Register<ButtonExtension>("ButtonExtension")
        .Property<bool>("interactable", &ButtonExtension::interactable, &ButtonExtension::SetInteractable)
        .Field("singleClickEnabled", &ButtonExtension::singleClickEnabled)
        .Field("doubleClickEnabled", &ButtonExtension::doubleClickEnabled)
        .Field("doubleClickTime", &ButtonExtension::doubleClickTime)
        .Field("longPressEnabled", &ButtonExtension::longPressEnabled)
        .Field("minPressTime", &ButtonExtension::minPressTime);
    ComponentRegistry::Register<ShowAniProxy>("ShowAniProxy")
        .Field("MaxScale", &ShowAniProxy::MaxScale)
        .Field("time", &ShowAniProxy::time);
    ComponentRegistry::Register<GlobalExceptionHandler>("GlobalExceptionHandler");
    // Only settings are listed. fps, frameMS, the interval counters and style are left out because
    // Update works them out itself. text may stay unset; Update then fills style for the drawn
    // label instead of writing to a component.
    ComponentRegistry::Register<Tarvik::FPSDisplay>("FPSDisplay")
        .Field("size", &Tarvik::FPSDisplay::size)
        .Field("position", &Tarvik::FPSDisplay::position)
        .Field("alignment", &Tarvik::FPSDisplay::alignment)
        .Field("colour", &Tarvik::FPSDisplay::colour)
        .Field("updateInterval", &Tarvik::FPSDisplay::updateInterval)
        .Reference("text", &Tarvik::FPSDisplay::text);
    // A speed from the template lasts until the first Init, which overwrites it with the speed of
    // that flight. The image is not listed because Init looks it up on the coin's own object.
    ComponentRegistry::Register<FxCoinProxy>("FxCoinProxy").Field("speed", &FxCoinProxy::speed);
    // Five of these names also appear under WindowInfo, but they are bound to this class's own
    // members, so a change to one list does not carry over to the other.
    ComponentRegistry::Register<TK::Util::RevealInfo>("RevealInfo")
        .Field("openAnimType", &TK::Util::RevealInfo::openAnimType)
        .Field("closeAnimType", &TK::Util::RevealInfo::closeAnimType)
        .Field("animTime", &TK::Util::RevealInfo::animTime)
        .Field("defaultPos", &TK::Util::RevealInfo::defaultPos)
        .Field("openPos", &TK::Util::RevealInfo::openPos)
        .Field("staticAnimType", &TK::Util::RevealInfo::staticAnimType)
        .Field("staticAnimEnabled", &TK::Util::RevealInfo::staticAnimEnabled);
    ComponentRegistry::Register<Tarvik::PointProxy>("PointProxy");
    ComponentRegistry::Register<Tarvik::RotateProxy>("RotateProxy")
        .Field("speed", &Tarvik::RotateProxy::speed);
    ComponentRegistry::Register<Tarvik::AniProxy>("AniProxy");
    ComponentRegistry::Register<Tarvik::TriggerColliderProxy>("TriggerColliderProxy");
    ComponentRegistry::Register<Tarvik::TriggerCollisionProxy>("TriggerCollisionProxy");
    ComponentRegistry::Register<Tarvik::EventTriggerProxy>("EventTriggerProxy");
    // The first four values belong to engine::Text and go through its setters; this list names
    // them itself, next to the three fields that AnimText adds.
    ComponentRegistry::Register<AnimText>("AnimText")
        .Property<engine::Color>("color", &engine::Text::color, &engine::Text::SetColor)
        .Property<std::string>("text", &engine::Text::text, &engine::Text::SetText)
        .Property<int32_t>("fontSize", &engine::Text::fontSize, &engine::Text::SetFontSize)
        .Property<std::string>("font", &engine::Text::font, &engine::Text::SetFont)
        .Field("headStr", &AnimText::headStr)
        .Field("animTime", &AnimText::animTime)
        .Field("skipNumLimit", &AnimText::skipNumLimit);
    ComponentRegistry::Register<LangProxy>("LangProxy").Field("key", &LangProxy::key);
}
