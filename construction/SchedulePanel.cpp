/*
 * Builds one view per matching pair of "Layout" and "out" children and keeps those views current.
 * The constructor only gathers the children; CreateViews then hands each pair to AddChild. While
 * messages are registered, a broadcast goes through OnRefresh to RefreshView, which rebinds the
 * data before the views draw it.
 */
#include "construction/SchedulePanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/Send.h"

using namespace engine;

namespace {

// A null root or a missing child is logged and gives an empty list, so CreateViews then makes no
// views.
std::vector<Ref<Transform>> ChildrenOf(Transform* root, const char* name) {
    std::vector<Ref<Transform>> children;
    Transform* parent = root != nullptr ? root->Find(name) : nullptr;
    if (parent == nullptr) {
        Log::Error(std::string("SchedulePanel: no child ") + name);
        return children;
    }
    for (int32_t i = 0; i < parent->childCount(); ++i)
        children.emplace_back(parent->GetChild(i));
    return children;
}

}  // namespace

SchedulePanel::SchedulePanel(GameObject* itemGO) {
    if (itemGO == nullptr) {
        Log::Error("SchedulePanel: no panel object");
        return;
    }
    ItemGO = Ref<GameObject>(itemGO);
    Trans = Ref<Transform>(itemGO->transform());
    transLayout = ChildrenOf(itemGO->transform(), "Layout");
    transOut = ChildrenOf(itemGO->transform(), "out");
}

SchedulePanel::~SchedulePanel() {
    // The body runs while viewList still exists, so the buttons can be disconnected, and no
    // broadcast keeps a callback to this panel.
    ClearMsg();
}

void SchedulePanel::CreateViews() {
    // The shorter list decides: 4 places and 3 marks give positions 0 to 2.
    const size_t count = std::min(transLayout.size(), transOut.size());
    if (transLayout.size() != transOut.size())
        Log::Warning("SchedulePanel: " + std::to_string(transLayout.size()) + " places but " +
                     std::to_string(transOut.size()) + " marks; using " + std::to_string(count));
    for (size_t i = 0; i < count; ++i)
        AddChild(static_cast<int32_t>(i), transLayout[i].Get(), transOut[i].Get());
}

void SchedulePanel::InitMsg() {
    // Buttons come before the registered_ check, so a repeated call also connects views added
    // since; connected ones skip themselves.
    for (auto& view : viewList)
        view->ConnectButton();
    if (registered_) return;
    registered_ = true;
    Send::RegisterMsg(SendType::RefreshScheduleUIView, BroadcastCallBack(this, &SchedulePanel::OnRefresh),
                      false);
    Send::RegisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &SchedulePanel::OnRefresh), false);
}

void SchedulePanel::ClearMsg() {
    for (auto& view : viewList)
        view->DisconnectButton();
    if (!registered_) return;
    registered_ = false;
    // At shutdown the message hub may already be gone, and then there is nothing to unregister
    // from.
    if (!Send::HasInstance()) return;
    Send::UnregisterMsg(SendType::RefreshScheduleUIView, BroadcastCallBack(this, &SchedulePanel::OnRefresh));
    Send::UnregisterMsg(SendType::ScheduleChange, BroadcastCallBack(this, &SchedulePanel::OnRefresh));
}

void SchedulePanel::OnRefresh(const MsgArgs& /*args*/) {
    RefreshView();
}

void SchedulePanel::RefreshView() {
    RefreshList();
    for (auto& view : viewList)
        view->Refresh();
}
