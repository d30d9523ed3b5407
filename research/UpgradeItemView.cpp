/*
 * Binds one scene row to one UpgradeInfo and lets the player buy from it. The constructor finds
 * the controls, SetData points the row at an upgrade, and RefreshUI redraws it from that upgrade
 * and the wallet. A tap goes to UpgradeMgr and changes nothing in the row itself; the new state
 * appears at the next redraw, which the upgrade window starts on the wallet's and the manager's
 * messages.
 */
#include "research/UpgradeItemView.h"

#include <string>

#include "construction/CurrencyMgr.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "framework/AcNumMgr.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/Util.h"
#include "research/UpgradeMgr.h"

using namespace engine;

namespace {

// A missing child gives an empty reference after the log line, so direct calls on a control test
// Get() first.
template <class T>
Ref<T> Control(GameObject* row, const char* path) {
    Transform* t = row->transform()->Find(path);
    if (t == nullptr) {
        Log::Error(std::string("UpgradeItemView: no child ") + path + " in " + row->name());
        return {};
    }
    return Ref<T>(t->gameObject()->GetComponent<T>());
}

Ref<GameObject> Child(GameObject* row, const char* path) {
    Transform* t = row->transform()->Find(path);
    if (t == nullptr) Log::Error(std::string("UpgradeItemView: no child ") + path + " in " + row->name());
    return t != nullptr ? Ref<GameObject>(t->gameObject()) : Ref<GameObject>();
}

}  // namespace

UpgradeItemView::UpgradeItemView(GameObject* row) : gameObject(row), transform(row->transform()) {
    m_ImgIcon = Control<Image>(row, "Icon");
    m_TxtName = Control<Text>(row, "txtDesc");
    m_TxtLevel = Control<Text>(row, "Level/txtLevel");
    m_TxtTitle = Control<Text>(row, "txtTitle");
    m_TxtDesc = Control<Text>(row, "txtDesc");
    m_TxtValue = Control<Text>(row, "txtDesc/txtValue");
    m_BtnUpgrade = Control<Button>(row, "btnUpgrade");
    m_TxtCost = Control<Text>(row, "btnUpgrade/txtCost");
    m_transUnactive = Child(row, "btnUpgrade/unactive");
    m_transMax = Child(row, "max");
    // The listener captures a bare this, so the destructor must remove it: the button belongs to
    // the scene and can outlive the view.
    if (Button* button = m_BtnUpgrade.Get()) {
        upgradeHandle_ = button->onClick().AddListener([this] { OnUpgradeClick(); });
    }
}

UpgradeItemView::~UpgradeItemView() {
    if (Button* button = m_BtnUpgrade.Get()) button->onClick().RemoveListener(upgradeHandle_);
}

// The upgrade is borrowed, not owned. With null the row keeps its last texts and its taps buy
// nothing.
void UpgradeItemView::SetData(UpgradeInfo* info) {
    m_UpgradeInfo = info;
    RefreshUI();
}

void UpgradeItemView::RefreshUI() {
    UpgradeInfo* info = m_UpgradeInfo;
    if (info == nullptr) return;
    Util::SetText(m_TxtTitle.Get(), info->m_Name);
    Util::SetText(m_TxtDesc.Get(), info->m_Description);
    if (Text* level = m_TxtLevel.Get()) level->SetText(std::to_string(info->Level()));
    if (Text* value = m_TxtValue.Get()) value->SetText(Format("{0}", info->GetCurrentValue()));
    if (!info->m_IconName.empty()) Util::SetSprite(m_ImgIcon.Get(), info->m_IconName);

    // This is the price of leaving the current level: at level 3 it comes from row 3 of the cost
    // table.
    const float cost = info->GetCurrentCost();
    const bool belowMax = info->Level() < info->m_MaxLevel;
    // Equality is enough: 100 coins cover a price of 100. The overlay and the button's state both
    // follow this flag, so they cannot disagree.
    const bool affordable = belowMax && CurrencyMgr::Instance().Coin() >= cost;
    if (belowMax) {
        if (GameObject* max = m_transMax.Get()) max->SetActive(false);
        if (GameObject* overlay = m_transUnactive.Get()) overlay->SetActive(!affordable);
        if (Text* text = m_TxtCost.Get())
            text->SetText(AcNumMgr::ACNum(static_cast<double>(cost), AcNumCdt::Auto, 3));
        if (Button* button = m_BtnUpgrade.Get()) button->SetInteractable(affordable);
        return;
    }
    // At the maximum the marker covers the button; the overlay and the price stay as they were, and the
    // button takes no more taps.
    if (GameObject* max = m_transMax.Get()) max->SetActive(true);
    if (Button* button = m_BtnUpgrade.Get()) button->SetInteractable(false);
}

// The sound plays for a tap that buys nothing too. Level and coins are checked again because the
// button's state dates from the last redraw.
void UpgradeItemView::OnUpgradeClick() {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    UpgradeInfo* info = m_UpgradeInfo;
    if (info == nullptr) return;
    if (info->Level() < info->m_MaxLevel && CurrencyMgr::Instance().Coin() >= info->GetCurrentCost())
        UpgradeMgr::Instance().Upgrade(info->m_Type);
}

void UpgradeItemView::OnItemClick() {
    if (m_ClickCallback) m_ClickCallback(this);
}
