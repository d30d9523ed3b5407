#pragma once
// The game's own lookups that construction and the workers ask: a material's level, the raw material a
// product is made from and the facility whose stock holds a material. Alloy parts come from the punching
// machine and alloy plates from the pressing machine.
//
// Also the small scene helpers every view calls: one local coordinate or Euler angle, a uniform scale,
// get-or-add of a component and a descendant's component by path. They share their code with the studio
// helpers (TK::Util::GameObjectUtil, TransformUtil). A null or destroyed object is ignored (null back).
#include <cstdint>
#include <string_view>

#include "construction/EnumCurrencyType.h"
#include "construction/FacilityType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ComponentUtil.h"
#include "framework/GameObjectUtil.h"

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
