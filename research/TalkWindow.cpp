/*
 * Shows one dialogue entry and sends off its gift when the talk ends. OpenThis puts the entry in
 * currentEntry, then opens or redraws the window; Refresh draws from that entry at opening, at a
 * language change and when a new talk replaces the shown one. Both buttons run EndTalk, which
 * starts the gift's flight while the entry is still held. OnClose then empties currentEntry and
 * reports the entry to ResearchDialogueMgr.
 */
#include "research/TalkWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/FxCoinProxy.h"
#include "framework/GainCoinCtrl.h"
#include "framework/Send.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearchSprites.h"
#include "screens/MainWindow.h"

using namespace engine;

namespace {

Transform* FindPart(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) Log::Error(std::string("TalkWindow: no child ") + path);
    return t;
}

template <class T>
Ref<T> Part(Transform* root, const char* path) {
    Transform* t = FindPart(root, path);
    return Ref<T>(t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr);
}

}  // namespace

bool TalkWindow::OpenThis(std::shared_ptr<DialogueRuntimeEntry> entry) {
    TalkWindow* window = Instance();
    if (window == nullptr) {
        WindowMgr::Instance().OpenWindow<TalkWindow>();  // logs why
        return false;
    }
    // The entry goes in before OpenWindow, because OnPreOpen draws from it and Refresh changes
    // nothing when there is none.
    window->currentEntry = std::move(entry);
    if (window->hasOpen) {
        window->Refresh();
        return true;
    }
    return WindowMgr::Instance().OpenWindow<TalkWindow>() != nullptr;
}

// Pixels divided by pixels per second: at 100 pixels a unit and speed 5, a gift 1000 pixels away
// lands after 2 seconds.
float TalkWindow::GiftFlyTime(float distance) {
    return distance / (GiftFlySpeed * FxCoinProxy::kPixelsPerUnit);
}

void TalkWindow::InitCtrl() {
    Transform* root = transform();
    btnClose = Part<Button>(root, "btnClose");
    btnUpgrade = Part<Button>(root, "BG/btnUpgrade");
    if (Transform* t = FindPart(root, "BG/btnUpgrade")) extraButtonRoot = Ref<GameObject>(t->gameObject());
    portraitImage = Part<Image>(root, "BG/Top/Avatar/Researcher");
    txtName = Part<Text>(root, "BG/Top/NameText");
    txtJob = Part<Text>(root, "BG/Top/PositionText");
    txtDialog = Part<Text>(root, "BG/DialogText");
    if (Transform* t = FindPart(root, "BG/Gift")) giftRoot = Ref<GameObject>(t->gameObject());
    txtGiftName = Part<Text>(root, "BG/Gift/PositionText");
    giftIconImage = Part<Image>(root, "BG/Gift/BG/GiftIcon");
}

void TalkWindow::OnPreOpen() {
    Refresh();
}

void TalkWindow::InitMsg() {
    // The listeners hold a reference, not a bare pointer, so a click arriving after the window is
    // gone does nothing.
    Ref<TalkWindow> self(this);
    auto end = [self] {
        if (TalkWindow* w = self.Get()) w->EndTalk();
    };
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(end);
    if (Button* b = btnUpgrade.Get()) upgradeHandle_ = b->onClick().AddListener(end);
    Send::RegisterMsg(SendType::LangChange, {this, &TalkWindow::OnLangChange}, false);
}

void TalkWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnUpgrade.Get()) b->onClick().RemoveListener(upgradeHandle_);
    Send::UnregisterMsg(SendType::LangChange, {this, &TalkWindow::OnLangChange});
}

void TalkWindow::OnClose() {
    BaseWindow::OnClose();
    // The member is emptied before the manager is called, so a talk opened from within that call
    // would keep its own entry. The local keeps the closed entry alive until the call returns.
    const std::shared_ptr<DialogueRuntimeEntry> entry = std::move(currentEntry);
    currentEntry.reset();
    ResearchDialogueMgr::Instance().OnTalkWindowClosed(entry.get());
}

void TalkWindow::OnLangChange(const MsgArgs& /*args*/) {
    Refresh();
}

void TalkWindow::Refresh() {
    const DialogueRuntimeEntry* entry = currentEntry.get();
    if (entry == nullptr) return;
    Util::SetText(txtName.Get(), entry->GetLocalizedResearcherName());
    Util::SetText(txtJob.Get(), entry->GetLocalizedResearcherJobTitle());
    if (Text* t = txtDialog.Get()) t->SetText(entry->GetLocalizedContent());
    ResearchSprites::Set(portraitImage.Get(), PortraitFolder, entry->AvatarSpriteName);

    // Both conditions are needed, since the item is dereferenced below. Without a gift the block
    // is hidden, so its old name and picture may stay.
    const bool gift = entry->IsGift && entry->GiftItem != nullptr;
    Tarvik::Util::SetActiveExpend(giftRoot.Get(), gift);
    Tarvik::Util::SetActiveExpend(extraButtonRoot.Get(), true);
    if (gift) {
        Util::SetTextFormat(txtGiftName.Get(), "Gift: {0}", {entry->GiftItem->GetLocalizedDisplayName()});
        ResearchSprites::Set(giftIconImage.Get(), GiftFolder, entry->GiftItem->SpriteName());
    }
}

// The flight starts first: OnClose empties currentEntry, and FlyGift would then return at its
// first check.
void TalkWindow::EndTalk() {
    FlyGift();
    CloseWindow();
}

void TalkWindow::FlyGift() {
    const DialogueRuntimeEntry* entry = currentEntry.get();
    if (entry == nullptr || !entry->IsGift || entry->GiftItem == nullptr) return;
    Image* picture = giftIconImage.Get();
    if (picture == nullptr || !WindowMgr::Instance().IsOpen("MainWindow")) return;
    MainWindow* main = MainWindow::Instance();
    if (main == nullptr) return;
    const Vector3 target = main->GetCollectionButtonPosition();
    // A zero vector counts as "no button position": the flight is skipped and the talk still
    // closes.
    if (target == Vector3()) return;
    const Vector3 start = picture->transform()->position();
    GainCoinCtrl::Instance().ShowFlyEffect(start, target, entry->GiftItem->SpriteName(), GiftFlySpeed);
    // One pulse waits at a time: a second gift sent during the first one's flight replaces the
    // first pulse.
    if (pulseDelay) pulseDelay.Kill();
    // The delay uses the flight's own speed, so the pulse meets the landing. The callback captures
    // nothing of this window, which is closing by then, and checks the main window again.
    pulseDelay = Tweens::DelayedCall(GiftFlyTime(Vector3::Distance(start, target)), [] {
        if (!WindowMgr::Instance().IsOpen("MainWindow")) return;
        if (MainWindow* m = MainWindow::Instance()) m->PlayCollectionButtonScaleFeedback();
    });
}
