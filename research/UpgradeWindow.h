#pragma once
// The upgrade window: one row per upgrade (level, effect, price, buy button) and the numbers of researchers
// and workers at the top. The only place where the player buys an upgrade level.
//
// It keeps itself current over the bus while open: every coin change and every purchase redraws the rows
// (so affordability follows the wallet at once), and each researcher or worker count message redraws the
// counters. The two count kinds are registered with replay, so the last count sent before the window opened
// is delivered as it registers.
//
// Template "ui/Win_UpgradeWindow": "btnClose" (the full-screen background), "BG/Top/btnClose", "Scroll View"
// with its content and the row template "Scroll View/Viewport/Content/ShipUpgrade (1)", the counters
// "Money/researcher/Text" and "Money/Builder/Text".
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "research/UpgradeItemView.h"

class UpgradeWindow : public BaseWindowWrapper<UpgradeWindow> {
public:
    engine::Ref<engine::Button> m_BtnBgClose;
    engine::Ref<engine::Button> m_BtnClose;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> m_ContentRect;
    engine::Ref<engine::GameObject> itemTemplate;
    engine::Ref<engine::Text> txtResearcherCount;
    engine::Ref<engine::Text> txtWorkerCount;
    std::vector<std::unique_ptr<UpgradeItemView>> m_UpgradeItemList;
    UpgradeItemView* m_CurrentSelectedItem = nullptr;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void OnClose() override;

    // One row per upgrade in the upgrade manager's order, rows made once and reused; extra rows hidden.
    void RefreshUpgradeList();
    // The researcher and worker counts as plain numbers.
    void RefreshCount();
    void OnItemClick(UpgradeItemView* item);

private:
    void OnCoinChange(const MsgArgs& args);
    void OnUpgraded(const MsgArgs& args);
    void OnRefreshResearcherCount(const MsgArgs& args);
    void OnRefreshWorkerCount(const MsgArgs& args);

    engine::EventHandle bgCloseHandle_;
    engine::EventHandle closeHandle_;
};
