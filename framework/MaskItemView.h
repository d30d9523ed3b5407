#pragma once
// One dim mask of the window manager's pool: lent to a window while it is open and laid directly beneath
// it in its layer; given back (hidden) when the window closes. Masks are never destroyed.
#include <cstdint>

#include "engine/core/GameObject.h"

enum class UIMaskState : int32_t { None = 0, Use = 1 };
const char* EnumName(UIMaskState v);
inline const char* EnumTypeName(UIMaskState) {
    return "UIMaskState";
}

class MaskItemView {
public:
    explicit MaskItemView(engine::GameObject* item) : ItemGO_(item) {}

    engine::GameObject* ItemGO() const { return ItemGO_.Get(); }
    UIMaskState State() const { return State_; }

    // Lays the mask beneath the window in the window's layer and marks it in use.
    void SetData(engine::Transform* winTR);
    void ClearData();

private:
    engine::Ref<engine::GameObject> ItemGO_;
    UIMaskState State_ = UIMaskState::None;
};
