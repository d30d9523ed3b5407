/*
 * Maps crafting materials to their level, raw material and facility, and forwards scene, text and
 * sprite helpers to the shared utilities. The three material lookups are independent switches over
 * the same enum, so a new product needs a case in each of them or it falls to the defaults: level
 * 1, no raw material, AlloyPoint. SetSprite holds logic of its own, while the position, rotation,
 * scale and text calls pass straight through.
 */
#include "framework/Util.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/LangProxy.h"
#include "framework/LocalAssetMgr.h"
#include "framework/TransformUtil.h"

// Level 2 is exactly the set for which GetLowLvMat names a raw material; whatever is not listed,
// None included, counts as level 1.
int32_t Util::GetMatLevel(EnumCurrencyType mat) {
    switch (mat) {
        case EnumCurrencyType::AlloyParts:
        case EnumCurrencyType::AlloyPlate:
        case EnumCurrencyType::AlloyS:
        case EnumCurrencyType::PackagedChip:
        case EnumCurrencyType::SmartChip:
            return 2;
        default:
            return 1;
    }
}

// None means there is nothing to make the material from, so callers must expect it for raw
// materials: AlloyPlate gives Alloy, but Alloy itself gives None.
EnumCurrencyType Util::GetLowLvMat(EnumCurrencyType mat) {
    switch (mat) {
        case EnumCurrencyType::AlloyParts:
        case EnumCurrencyType::AlloyPlate:
        case EnumCurrencyType::AlloyS:
            return EnumCurrencyType::Alloy;
        case EnumCurrencyType::PackagedChip:
        case EnumCurrencyType::SmartChip:
            return EnumCurrencyType::Chip;
        default:
            return EnumCurrencyType::None;
    }
}

FacilityType Util::GetFacilityType(EnumCurrencyType mat) {
    switch (mat) {
        case EnumCurrencyType::Chip:
            return FacilityType::ChipPoint;
        case EnumCurrencyType::EnergyBar:
            return FacilityType::EnergyBarPoint;
        case EnumCurrencyType::AlloyParts:
            return FacilityType::PunchingMachine;
        case EnumCurrencyType::AlloyPlate:
            return FacilityType::PressingMachine;
        case EnumCurrencyType::AlloyS:
            return FacilityType::FortifyMachine;
        case EnumCurrencyType::PackagedChip:
            return FacilityType::PackagingMachine;
        case EnumCurrencyType::SmartChip:
            return FacilityType::UpdaterMachine;
        // Alloy has no case of its own and arrives here, as does None, so AlloyPoint does not
        // prove that the material was a known one.
        default:
            return FacilityType::AlloyPoint;
    }
}

void Util::SetPosX(engine::Transform* t, float x) {
    TK::Util::TransformUtil::SetLocalPositionX(t, x);
}
void Util::SetPosY(engine::Transform* t, float y) {
    TK::Util::TransformUtil::SetLocalPositionY(t, y);
}
void Util::SetPosZ(engine::Transform* t, float z) {
    TK::Util::TransformUtil::SetLocalPositionZ(t, z);
}
void Util::SetRotX(engine::GameObject* go, float angle) {
    TK::Util::GameObjectUtil::SetLocalRotationX(go, angle);
}
void Util::SetRotY(engine::GameObject* go, float angle) {
    TK::Util::GameObjectUtil::SetLocalRotationY(go, angle);
}
void Util::SetRotZ(engine::GameObject* go, float angle) {
    TK::Util::GameObjectUtil::SetLocalRotationZ(go, angle);
}
void Util::SetScale(engine::Transform* t, float scale) {
    TK::Util::TransformUtil::SetLocalScale(t, scale);
}

void Util::SetText(engine::Text* text, const std::string& key) {
    LangProxy::SetText(text, key);
}

void Util::SetTextFormat(engine::Text* text, const std::string& key, std::vector<std::string> args) {
    LangProxy::SetTextFormat(text, key, std::move(args));
}

// This overload goes round LangProxy, so it gives the text no key.
void Util::SetText(engine::Text* text, const engine::DateTime& date) {
    TK::Util::UIUtil::SetText(text, date);
}

void Util::SetSprite(engine::Image* image, const std::string& name, bool nativeSize) {
    // Checked before loading, so a destroyed image costs neither a load nor an error line.
    if (!TK::Util::GameObjectUtil::IsLive(image)) return;
    const engine::Sprite* sprite = LocalAssetMgr::Instance().Load_UISprite(name);
    if (sprite == nullptr) engine::Log::Error("Sprite is null " + name);
    // The image takes the name rather than the loaded pointer; an empty name stands for no sprite
    // when the load failed.
    image->SetSprite(sprite != nullptr ? name : std::string());
    // Must follow SetSprite, because the native size is taken from the sprite now set.
    if (nativeSize) image->SetNativeSize();
}
