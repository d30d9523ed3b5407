#pragma once
// The game's own lookups that construction and the workers ask: a material's level, the raw material a
// product is made from and the facility whose stock holds a material. Alloy parts come from the punching
// machine and alloy plates from the pressing machine.
//
// Text binding: `SetText` / `SetTextFormat` put a LangProxy on the text (when it has none), give it the key
// (and the arguments) and show the translation, so the text follows every language change. `SetText` keeps
// arguments an earlier `SetTextFormat` gave the proxy. `SetSprite` shows a UI sprite by name.
//
// Also the small scene helpers every view calls: one local coordinate or Euler angle, a uniform scale,
// get-or-add of a component and a descendant's component by path. They share their code with the studio
// helpers (TK::Util::GameObjectUtil, TransformUtil). A null or destroyed object is ignored (null back).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "construction/FacilityType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ComponentUtil.h"
#include "framework/GameObjectUtil.h"
#include "framework/UIUtil.h"

namespace engine {
class Image;
}

class Util {
public:
    static int32_t GetMatLevel(EnumCurrencyType mat);
    static EnumCurrencyType GetLowLvMat(EnumCurrencyType mat);
    static FacilityType GetFacilityType(EnumCurrencyType mat);

    // One coordinate of the local position, the other two kept.
    static void SetPosX(engine::Transform* t, float x);
    static void SetPosY(engine::Transform* t, float y);
    static void SetPosZ(engine::Transform* t, float z);
    // One local Euler angle of the object, the other two kept.
    static void SetRotX(engine::GameObject* go, float angle);
    static void SetRotY(engine::GameObject* go, float angle);
    static void SetRotZ(engine::GameObject* go, float angle);
    static void SetScale(engine::Transform* t, float scale);

    static void SetText(engine::Text* text, const std::string& key);
    static void SetTextFormat(engine::Text* text, const std::string& key, std::vector<std::string> args);
    // "{0}-{1}-{2}" of the date, untranslated.
    static void SetText(engine::Text* text, const engine::DateTime& date);
    // Loads the sprite through LocalAssetMgr::Load_UISprite; a missing one logs "Sprite is null " + name and
    // the image shows no sprite. `nativeSize` then sizes the image to the sprite.
    static void SetSprite(engine::Image* image, const std::string& name, bool nativeSize = false);
    static void SetAlpha(engine::Graphic* graphic, float alpha) {
        TK::Util::UIUtil::SetAlpha(graphic, alpha);
    }
    static void SetRGB(engine::Graphic* graphic, engine::Color rgb) {
        TK::Util::UIUtil::SetRGB(graphic, rgb);
    }
    static engine::EventHandle AddListener(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                                           std::function<void(engine::PointerEventData&)> callback) {
        return TK::Util::UIUtil::AddListener(trigger, kind, std::move(callback));
    }
    static void RemoveListener(engine::EventTrigger* trigger, engine::EventHandle& handle) {
        TK::Util::UIUtil::RemoveListener(trigger, handle);
    }

    template <class T>
    static T* AddMissingComponent(engine::GameObject* go) {
        return TK::Util::GameObjectUtil::AddMissingComponent<T>(go);
    }
    template <class T>
    static T* AddMissingComponent(engine::Component* component) {
        return TK::Util::ComponentUtil::AddMissingComponent<T>(component);
    }
    // The component of the descendant at the slash-separated path ("Root/Button/BtnFac"); null, without a
    // log line, when the path leads nowhere or the child has no such component.
    template <class T>
    static T* GetChildControl(engine::GameObject* go, std::string_view path) {
        return TK::Util::GameObjectUtil::GetChildComponent<T>(go, path);
    }
};
