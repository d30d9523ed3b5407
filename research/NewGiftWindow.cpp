/*
 * Shows one gift at a time, held in currentGift. OpenThis stores the gift before it opens the
 * window, because OnPreOpen draws from that field; a window already open is redrawn in place.
 * Refresh is the one drawing routine, shared by opening, reopening and a language change. InitMsg
 * and ClearMsg add and remove the same listeners.
 */
#include "research/NewGiftWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "research/ResearchSprites.h"

using namespace engine;

namespace {

// A missing child is logged and gives an empty Ref, which the callers test before use, so the rest
// of the window still works.
template <class T>
Ref<T> Part(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) {
        Log::Error(std::string("NewGiftWindow: no child ") + path);
        return {};
    }
    return Ref<T>(t->gameObject()->GetComponent<T>());
}

}  // namespace

bool NewGiftWindow::OpenThis(std::shared_ptr<const GiftItemDefinition> gift) {
    NewGiftWindow* window = Instance();
    if (window == nullptr) {
        WindowMgr::Instance().OpenWindow<NewGiftWindow>();  // logs why
        return false;
    }
    window->currentGift = std::move(gift);
    // An open window skips OpenWindow, so the new gift has to be drawn here.
    if (window->hasOpen) {
        window->Refresh();
        return true;
    }
    return WindowMgr::Instance().OpenWindow<NewGiftWindow>() != nullptr;
}

void NewGiftWindow::InitCtrl() {
    Transform* root = transform();
    btnCloseBg = Part<Button>(root, "btnClose");
    btnClose = Part<Button>(root, "Root/ResearcherReward/btnClose");
    imgIcon = Part<Image>(root, "Root/ResearcherReward/Icon");
    txtName = Part<Text>(root, "Root/ResearcherReward/Name");
    txtDesc = Part<Text>(root, "Root/ResearcherReward/Desc");
}

void NewGiftWindow::OnPreOpen() {
    Refresh();
}

void NewGiftWindow::InitMsg() {
    // The listeners hold a Ref rather than a bare this, and do nothing once it no longer yields
    // the window.
    Ref<NewGiftWindow> self(this);
    auto close = [self] {
        if (NewGiftWindow* w = self.Get()) w->CloseWindow();
    };
    if (Button* b = btnCloseBg.Get()) closeBgHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
    Send::RegisterMsg(SendType::LangChange, {this, &NewGiftWindow::OnLangChange}, false);
}

void NewGiftWindow::ClearMsg() {
    if (Button* b = btnCloseBg.Get()) b->onClick().RemoveListener(closeBgHandle_);
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    Send::UnregisterMsg(SendType::LangChange, {this, &NewGiftWindow::OnLangChange});
}

void NewGiftWindow::OnLangChange(const MsgArgs& /*args*/) {
    Refresh();
}

void NewGiftWindow::Refresh() {
    const GiftItemDefinition* gift = currentGift.get();
    // Without a gift the controls keep what they showed before.
    if (gift == nullptr) return;
    if (Text* t = txtName.Get()) t->SetText(gift->GetLocalizedDisplayName());
    if (Text* t = txtDesc.Get()) t->SetText(gift->GetLocalizedDescription());
    if (Image* icon = imgIcon.Get()) {
        const bool shown = ResearchSprites::Set(icon, "Atlas/UI/Gifts", gift->SpriteName());
        Util::SetAlpha(icon, shown ? 1.0f : 0.0f);
    }
}
