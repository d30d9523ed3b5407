/*
 * Slots a mask into the sibling order just under a window, and hides it again on release.
 */
#include "framework/MaskItemView.h"

const char* EnumName(UIMaskState v) {
    return v == UIMaskState::Use ? "Use" : "None";
}

void MaskItemView::SetData(engine::Transform* winTR) {
    engine::GameObject* go = ItemGO_.Get();
    if (go == nullptr || winTR == nullptr) return;
    go->SetLayer(winTR->gameObject()->layer());
    go->SetName("Mask");
    go->transform()->SetParent(winTR->parent(), false);
    int32_t index = winTR->GetSiblingIndex();
    go->transform()->SetSiblingIndex(index);
    // If the mask already sat lower under this parent, moving it up to `index` drops the window
    // below it; this puts the window back on top.
    winTR->SetSiblingIndex(index + 1);
    State_ = UIMaskState::Use;
    go->SetActive(true);
}

void MaskItemView::ClearData() {
    State_ = UIMaskState::None;
    if (engine::GameObject* go = ItemGO_.Get()) go->SetActive(false);
}
