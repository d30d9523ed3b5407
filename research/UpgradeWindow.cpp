/*
 * Draws one row per upgrade and keeps the rows current while the window is open. InitCtrl hides
 * the template row, and RefreshUpgradeList clones it when there are more upgrades than rows, then
 * fills the rows in the order of UpgradeMgr's list. Opening, wallet changes, finished purchases
 * and row clicks all lead to that one method. The researcher and worker counts have their own path
 * through RefreshCount.
 */
#include "research/UpgradeWindow.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "framework/Send.h"
#include "research/ResearcherMgr.h"
#include "research/UpgradeMgr.h"
#include "workers/WorkerMgr.h"

using namespace engine;

namespace {

template <class T>
Ref<T> FindChild(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) {
        Log::Error(std::string("UpgradeWindow: no child ") + path);
        return {};
    }
    return Ref<T>(t->gameObject()->GetComponent<T>());
}

}  // namespace

void UpgradeWindow::InitCtrl() {
    m_BtnBgClose = FindChild<Button>(transform(), "btnClose");
    m_BtnClose = FindChild<Button>(transform(), "BG/Top/btnClose");
    m_ScrollRect = FindChild<ScrollRect>(transform(), "Scroll View");
    if (ScrollRect* scroll = m_ScrollRect.Get()) m_ContentRect = scroll->content;
    // The template is itself a child of the scroll content, so it is hidden here to keep it from
    // showing as an extra row.
    if (Transform* row = transform()->Find("Scroll View/Viewport/Content/ShipUpgrade (1)")) {
        itemTemplate = Ref<GameObject>(row->gameObject());
        row->gameObject()->SetActive(false);
    } else {
        Log::Error("UpgradeWindow: no child Scroll View/Viewport/Content/ShipUpgrade (1)");
    }
    txtResearcherCount = FindChild<Text>(transform(), "Money/researcher/Text");
    txtWorkerCount = FindChild<Text>(transform(), "Money/Builder/Text");
}

void UpgradeWindow::InitMsg() {
    Ref<UpgradeWindow> self(this);
    // Both close buttons share this handler; it holds a reference, so a late click on a destroyed
    // window does nothing.
    auto close = [self] {
        if (UpgradeWindow* w = self.Get()) w->CloseWindow();
    };
    if (Button* b = m_BtnBgClose.Get()) bgCloseHandle_ = b->onClick().AddListener(close);
    if (Button* b = m_BtnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
    // These registrations carry a bare this, so each needs its matching UnregisterMsg in ClearMsg
    // with the same message and method.
    Send::RegisterMsg(SendType::CoinChange, {this, &UpgradeWindow::OnCoinChange}, false);
    Send::RegisterMsg(SendType::UpgradeComplete, {this, &UpgradeWindow::OnUpgraded}, false);
    Send::RegisterMsg(SendType::RefreshResearcherCount, {this, &UpgradeWindow::OnRefreshResearcherCount},
                      true);
    Send::RegisterMsg(SendType::RefreshWorkerCount, {this, &UpgradeWindow::OnRefreshWorkerCount}, true);
}

void UpgradeWindow::ClearMsg() {
    if (Button* b = m_BtnBgClose.Get()) b->onClick().RemoveListener(bgCloseHandle_);
    if (Button* b = m_BtnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    Send::UnregisterMsg(SendType::CoinChange, {this, &UpgradeWindow::OnCoinChange});
    Send::UnregisterMsg(SendType::UpgradeComplete, {this, &UpgradeWindow::OnUpgraded});
    Send::UnregisterMsg(SendType::RefreshResearcherCount, {this, &UpgradeWindow::OnRefreshResearcherCount});
    Send::UnregisterMsg(SendType::RefreshWorkerCount, {this, &UpgradeWindow::OnRefreshWorkerCount});
}

void UpgradeWindow::OnPreOpen() {
    RefreshUpgradeList();
    RefreshCount();
}

void UpgradeWindow::OnClose() {
    BaseWindow::OnClose();
    // The rows stay in m_UpgradeItemList for the next opening; only the selection is forgotten.
    m_CurrentSelectedItem = nullptr;
}

void UpgradeWindow::RefreshUpgradeList() {
    const auto& upgrades = UpgradeMgr::Instance().GetAllUpgradeInfo();
    for (size_t i = 0; i < upgrades.size(); ++i) {
        // Rows are added but never removed: four upgrades make four rows at the first draw, later
        // draws reuse them, and a list of three would hide the fourth.
        if (i >= m_UpgradeItemList.size()) {
            GameObject* original = itemTemplate.Get();
            // Without the template no row can be made, and the rest of the pass is skipped.
            if (original == nullptr) return;
            GameObject* row = Instantiate(original, m_ContentRect.Get(), false);
            row->transform()->SetLocalScale(Vector3::one());
            row->transform()->SetLocalPosition(Vector3());
            auto item = std::make_unique<UpgradeItemView>(row);
            // The bare this is enough here, since the window's own list holds the item and its
            // callback.
            item->SetClickCallback([this](UpgradeItemView* clicked) { OnItemClick(clicked); });
            // The list holds pointers, so its growth does not move the views; the button listeners
            // and m_CurrentSelectedItem stay valid.
            m_UpgradeItemList.push_back(std::move(item));
        }
        UpgradeItemView* item = m_UpgradeItemList[i].get();
        // Set at every pass, not just for new rows, so a row follows its index even if UpgradeMgr
        // has rebuilt its list.
        item->SetData(upgrades[i].get());
        // A clone of the hidden template starts inactive, and a reused row may have been hidden by
        // an earlier pass.
        if (GameObject* row = item->gameObject.Get()) row->SetActive(true);
    }
    for (size_t i = upgrades.size(); i < m_UpgradeItemList.size(); ++i) {
        if (GameObject* row = m_UpgradeItemList[i]->gameObject.Get()) row->SetActive(false);
    }
    if (m_CurrentSelectedItem != nullptr) m_CurrentSelectedItem->RefreshUI();
}

void UpgradeWindow::RefreshCount() {
    if (Text* t = txtResearcherCount.Get())
        t->SetText(std::to_string(ResearcherMgr::Instance().GetResearcherCount()));
    if (Text* t = txtWorkerCount.Get()) t->SetText(std::to_string(WorkerMgr::Instance().GetWorkerCount()));
}

void UpgradeWindow::OnItemClick(UpgradeItemView* item) {
    m_CurrentSelectedItem = item;
    RefreshUpgradeList();
}

// One wallet change can alter whether any of the upgrades is affordable, so all rows are redrawn.
void UpgradeWindow::OnCoinChange(const MsgArgs& /*args*/) {
    RefreshUpgradeList();
}

// A purchase sends CoinChange before the level rises, so that redraw still shows the old level;
// this one shows the new level and price. A message without an UpgradeInfo pointer as its first
// argument is ignored.
void UpgradeWindow::OnUpgraded(const MsgArgs& args) {
    if (!args.empty() && args[0].TryGet<UpgradeInfo*>()) RefreshUpgradeList();
}

void UpgradeWindow::OnRefreshResearcherCount(const MsgArgs& /*args*/) {
    RefreshCount();
}

void UpgradeWindow::OnRefreshWorkerCount(const MsgArgs& /*args*/) {
    RefreshCount();
}
