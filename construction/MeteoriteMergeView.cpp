/*
 * Swaps a set of finished pieces for one merged model. RefreshView does the swap once IsAllShow
 * holds, and isShowMerge latches it until Reset.
 */
#include "construction/MeteoriteMergeView.h"

#include "construction/UpGradeMaterial.h"

void MeteoriteMergeView::CollectItems() {
    if (collected_) return;
    collected_ = true;
    if (!meItems.empty()) return;
    const engine::GameObject* merge = goMerge.Get();
    // Inactive renderers are gathered too, so a piece not yet shown holds the merge back.
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (merge != nullptr && r->transform()->IsChildOf(merge->transform())) continue;
        meItems.emplace_back(r);
    }
}

bool MeteoriteMergeView::IsAllShow() {
    CollectItems();
    engine::Material* building = UpGradeMaterial::Instance().matUp();
    for (auto& item : meItems) {
        const engine::MeshRenderer* r = item.Get();
        if (r == nullptr) continue;
        if (!r->gameObject()->activeInHierarchy() || !r->enabled()) return false;
        // Without a loaded construction material this test is skipped, and visibility alone
        // decides.
        if (building != nullptr && r->sharedMaterial() == building) return false;
    }
    return true;
}

void MeteoriteMergeView::HideMerge() {
    CollectItems();
    for (auto& item : meItems) {
        if (engine::MeshRenderer* r = item.Get()) r->SetEnabled(false);
    }
}

void MeteoriteMergeView::RefreshView() {
    // The latch comes first: after the swap the pieces' renderers are off, so IsAllShow could no
    // longer confirm it.
    if (isShowMerge || !IsAllShow()) return;
    isShowMerge = true;
    HideMerge();
    if (engine::GameObject* merge = goMerge.Get()) merge->SetActive(true);
}

void MeteoriteMergeView::Reset() {
    isShowMerge = false;
    if (engine::GameObject* merge = goMerge.Get()) merge->SetActive(false);
}
