/*
 * Finds a cost button's widgets once, on construction, and repaints them when a caller hands in a
 * price or a unit's materials. SetCostText judges the wallet, while SetMatCosts only shows
 * amounts. Neither follows later changes by itself, so a caller has to call them again when coins,
 * level or theme change.
 */
#include "construction/BtnView.h"

#include <string>

#include "construction/BuildItemData.h"
#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "framework/AcNumMgr.h"
#include "framework/Util.h"

using namespace engine;

void MatView::Awake() {
    imgIcon = Ref<Image>(Util::GetChildControl<Image>(gameObject(), "Image"));
    txtCount = Ref<Text>(Util::GetChildControl<Text>(gameObject(), "Count"));
}

// A null object leaves the references empty and the chip list without entries; both setters test
// for that.
BtnView::BtnView(GameObject* go) : gameObject(go), transform(go != nullptr ? go->transform() : nullptr) {
    if (go == nullptr) return;
    btn = Ref<Button>(Util::AddMissingComponent<Button>(go));
    txtCount = Ref<Text>(Util::GetChildControl<Text>(go, "build/money/Count"));
    shadow = Ref<Shadow>(go->GetComponent<Shadow>());
    Util::GetChildControl<Text>(go, "build/State");  // looked up, never written
    Transform* t = go->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->name().find("mat") == std::string::npos) continue;
        matViews.emplace_back(Util::AddMissingComponent<MatView>(child));
    }
}

void BtnView::SetCostText(float cost) {
    // A price of exactly 0 passes without asking the wallet, and a price equal to the coins held
    // still passes.
    const bool affordable = cost == 0.0f || cost <= CurrencyMgr::Instance().Coin();
    if (Text* t = txtCount.Get()) {
        t->SetColor(affordable ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1));
        if (cost == 0.0f) {
            Util::SetText(t, "Free");
        } else {
            Util::SetText(t, AcNumMgr::ACNum(static_cast<double>(cost), AcNumCdt::Auto, 3));
        }
    }
    if (Button* b = btn.Get()) b->SetInteractable(affordable);
    if (Shadow* s = shadow.Get()) s->SetEnabled(affordable);
}

void BtnView::SetMatCosts(const BuildItemData* unit, int32_t level) {
    const size_t used = unit != nullptr ? unit->BuildCurrencyTypeList.size() : 0;
    const std::string theme = std::to_string(FactoryMgr::Instance().CurFactoryID());
    for (size_t i = 0; i < matViews.size(); ++i) {
        MatView* chip = matViews[i].Get();
        if (chip == nullptr) continue;
        chip->gameObject()->SetActive(i < used);
        // Keeps the index below inside the material list; a null unit counts as no materials and
        // so hides the chips.
        if (i >= used) continue;
        const EnumCurrencyType mat = unit->BuildCurrencyTypeList[i];
        Util::SetSprite(chip->imgIcon.Get(), std::string(EnumName(mat)) + "_w" + theme);
        // GetCost leaves the running job's cost alone: base 10, add 5 and level 2 show 20.
        const BuildCurrencyData* cost = unit->Find(mat);
        if (Text* t = chip->txtCount.Get())
            t->SetText(std::to_string(cost != nullptr ? cost->GetCost(level) : 0));
    }
}
