/*
 * Shows the research cycle that MeteoriteMgr runs and passes button presses back to it. The
 * constructor finds the controls, InitMsg connects buttons and messages, and ClearMsg undoes that.
 * State messages lead to RefreshView, which picks the sub-panel, while the time and money messages
 * write straight to their own controls. The panel keeps no copy of the state, so it can be redrawn
 * at any moment from the manager.
 */
#include "screens/ResearchPanel.h"

#include <string>

#include "construction/MeteoriteMgr.h"
#include "engine/core/Log.h"
#include "framework/AcNumMgr.h"
#include "framework/FormatUtil.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"

using namespace engine;

namespace {

// Logs a missing control and returns an empty reference, so the panel still gets built; code that
// uses the control later has to test it.
template <class T>
Ref<T> Part(GameObject* root, const char* path) {
    T* c = Util::GetChildControl<T>(root, path);
    if (c == nullptr) Log::Error(std::string("ResearchPanel: no ") + path);
    return Ref<T>(c);
}

// Fills the base part of a sub-panel, the object that is switched on and off. When the path is
// missing both references stay empty.
void Sub(ResearchSubPanel& panel, GameObject* root, const char* path) {
    Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    if (t == nullptr) {
        Log::Error(std::string("ResearchPanel: no ") + path);
        return;
    }
    panel.gameObject = Ref<GameObject>(t->gameObject());
    panel.transform = Ref<Transform>(t);
}

std::string Time(float seconds) {
    return TK::Util::FormatUtil::ToTimeFormat(seconds, true);
}

}  // namespace

void ResearchSubPanel::SetActive(bool active) const {
    Tarvik::Util::SetActiveExpend(gameObject.Get(), active);
}

ResearchPanel::ResearchPanel(GameObject* go)
    : gameObject(go), transform(go != nullptr ? go->transform() : nullptr) {
    txtResearcherCount = Part<Text>(go, "Image/Text");
    broShow = std::make_unique<TK::Util::BaseRevealObj>(go);
    Sub(sendPanel, go, "Send");
    sendPanel.btnSend = Part<Button>(go, "Send/BtnSend");
    Sub(underResearchPanel, go, "Under Research");
    underResearchPanel.txtUnderResearchTime = Part<Text>(go, "Under Research/Time");
    underResearchPanel.imgUnderResearchTime =
        Part<Image>(go, "Under Research/BtnSend (1)/BtnSend/BtnSend (1)");
    underResearchPanel.txtMoney = Part<Text>(go, "Under Research/Money");
    Sub(getMoneyPanel, go, "Get money");
    getMoneyPanel.txtGetMoney = Part<Text>(go, "Get money/Money");
    getMoneyPanel.btnOK = Part<Button>(go, "Get money/BtnOK");
    Sub(cdPanel, go, "CD");
    cdPanel.txtCD = Part<Text>(go, "CD/Time");
    cdPanel.btnSkip = Part<Button>(go, "CD/BtnSkip");
    // The progress bar is drawn through the fill amount, which has an effect only on an image of
    // the Filled type.
    if (Image* fill = underResearchPanel.imgUnderResearchTime.Get()) fill->type = ImageType::Filled;
    // RefreshView does not write the money, so it is set here once and afterwards by
    // OnResearchMoney.
    RefreshMoney();
}

ResearchPanel::~ResearchPanel() {
    ClearMsg();
}

void ResearchPanel::SetActive(bool active) {
    // Switched first because RefreshView returns unless the panel is active; in the other order a
    // panel being shown would keep its old content.
    broShow->SetActive(active);
    RefreshView();
}

void ResearchPanel::RefreshView() {
    if (!IsActive()) return;
    const MeteoriteMgr& mine = MeteoriteMgr::Instance();
    // Two researchers inside with five places reads "2/5".
    if (Text* t = txtResearcherCount.Get())
        t->SetText(std::to_string(mine.nowInResearcherCout) + "/" +
                   std::to_string(mine.GetResearcherCount()));
    const MeteoriteResearchState state = mine.m_meteoriteResearchState;
    // Each sub-panel compares the same state with its own step, so at most one is on, and showing
    // one hides the previous one in the same pass.
    sendPanel.SetActive(state == MeteoriteResearchState::Send);
    underResearchPanel.SetActive(state == MeteoriteResearchState::UnderResearch);
    getMoneyPanel.SetActive(state == MeteoriteResearchState::GetMoney);
    cdPanel.SetActive(state == MeteoriteResearchState::CD);
}

// Both texts show the same amount, during research and when it is collected, so they are written
// together and the figure does not jump between the steps.
void ResearchPanel::RefreshMoney() {
    const std::string money = AcNumMgr::ACNum(MeteoriteMgr::Instance().m_researchMoney, AcNumCdt::Auto, 3);
    if (Text* t = underResearchPanel.txtMoney.Get()) t->SetText(money);
    if (Text* t = getMoneyPanel.txtGetMoney.Get()) t->SetText(money);
}

void ResearchPanel::InitMsg() {
    // The handle check keeps a repeated InitMsg from adding a second listener to this button,
    // which would send twice for one press. The two buttons below follow the same rule.
    if (Button* b = sendPanel.btnSend.Get(); b != nullptr && !sendHandle_.valid()) {
        // Captures nothing: the press goes to the manager, and the panel changes when the
        // manager's message comes back.
        sendHandle_ = b->onClick().AddListener([] {
            Send::SendMsg(SendType::PlaySound, SoundType::Do);
            MeteoriteMgr::Instance().SendResearch();
        });
    }
    if (Button* b = getMoneyPanel.btnOK.Get(); b != nullptr && !okHandle_.valid()) {
        okHandle_ = b->onClick().AddListener([] {
            Send::SendMsg(SendType::PlaySound, SoundType::Do);
            MeteoriteMgr::Instance().ResearchOk();
        });
    }
    if (Button* b = cdPanel.btnSkip.Get(); b != nullptr && !skipHandle_.valid()) {
        skipHandle_ = b->onClick().AddListener([] {
            Send::SendMsg(SendType::PlaySound, SoundType::Ding);
            MeteoriteMgr::Instance().ResearchSkip();
        });
    }
    Send::RegisterMsg(SendType::RefreshMeteoriteResearch,
                      BroadcastCallBack(this, &ResearchPanel::OnRefreshResearch));
    Send::RegisterMsg(SendType::RefreshMeteoriteResearchTime,
                      BroadcastCallBack(this, &ResearchPanel::OnResearchTime));
    Send::RegisterMsg(SendType::RefreshMeteoriteResearchMoney,
                      BroadcastCallBack(this, &ResearchPanel::OnResearchMoney));
    Send::RegisterMsg(SendType::RefreshMeteoriteResearchWaitTime,
                      BroadcastCallBack(this, &ResearchPanel::OnWaitTime));
}

// Runs from the destructor too, possibly after an explicit call, so it must cope with a panel that
// is already disconnected.
void ResearchPanel::ClearMsg() {
    if (Button* b = sendPanel.btnSend.Get()) b->onClick().RemoveListener(sendHandle_);
    if (Button* b = getMoneyPanel.btnOK.Get()) b->onClick().RemoveListener(okHandle_);
    if (Button* b = cdPanel.btnSkip.Get()) b->onClick().RemoveListener(skipHandle_);
    // Emptied so that InitMsg sees the buttons as unconnected and can attach again; a stale handle
    // would leave them dead.
    sendHandle_ = {};
    okHandle_ = {};
    skipHandle_ = {};
    // At shutdown the message hub may be gone before the panel, and there is then nothing to
    // unregister from.
    if (Send::HasInstance()) Send::UnregisterAll(this);
}

void ResearchPanel::OnRefreshResearch(const MsgArgs& /*args*/) {
    RefreshView();
}

// The message carries elapsed and total seconds in that order. With 30 of 120 the bar fills to
// 0.25 and the text shows the 90 seconds left.
void ResearchPanel::OnResearchTime(const MsgArgs& args) {
    auto elapsed = Send::Read<float>(args, 0, SendType::RefreshMeteoriteResearchTime);
    auto total = Send::Read<float>(args, 1, SendType::RefreshMeteoriteResearchTime);
    // If either value cannot be read, the bar and the text both keep their last state and do not
    // disagree.
    if (!elapsed || !total) return;
    // A total of zero gives an empty bar instead of a division by zero.
    if (Image* fill = underResearchPanel.imgUnderResearchTime.Get())
        fill->SetFillAmount(*total > 0.0f ? *elapsed / *total : 0.0f);
    if (Text* t = underResearchPanel.txtUnderResearchTime.Get()) t->SetText(Time(*total - *elapsed));
}

void ResearchPanel::OnResearchMoney(const MsgArgs& /*args*/) {
    RefreshMoney();
}

// Works like OnResearchTime for the cool-down, but without a bar: 10 of 60 seconds shows the 50
// left.
void ResearchPanel::OnWaitTime(const MsgArgs& args) {
    auto elapsed = Send::Read<float>(args, 0, SendType::RefreshMeteoriteResearchWaitTime);
    auto total = Send::Read<float>(args, 1, SendType::RefreshMeteoriteResearchWaitTime);
    if (!elapsed || !total) return;
    if (Text* t = cdPanel.txtCD.Get()) t->SetText(Time(*total - *elapsed));
}
