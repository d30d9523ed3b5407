/*
 * Builds the list of languages and applies the player's choice. `InitCtrl` clones one button per
 * language and wraps each clone in a `LangBtnView`, which listens to its own button from
 * construction to destruction, while the window's two close buttons are connected in `InitMsg` and
 * disconnected in `ClearMsg`. A press on a language sets it and then closes the window through the
 * view's back pointer.
 */
#include "screens/LanguageWindow.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "framework/LanguageMgr.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"

using namespace engine;

LangBtnView::LangBtnView(LanguageWindow* owner, GameObject* object, int32_t language)
    : go(object), lang(language), window(owner) {
    button = Ref<Button>(object->GetComponent<Button>());
    txtDesc = Ref<Text>(Util::GetChildControl<Text>(object, "Text"));
    // The name stands in its own language, whatever the current one is.
    if (Text* t = txtDesc.Get()) t->SetText(LanguageMgr::Instance().GetLanguageDesc(lang));
    // The clone comes from a template that `InitCtrl` has switched off, so it has to be switched
    // on here.
    object->SetActive(true);
    // The listener keeps `this`, which holds because the view can't be copied and its destructor
    // removes the listener.
    if (Button* b = button.Get()) handle_ = b->onClick().AddListener([this] { OnClick(); });
}

LangBtnView::~LangBtnView() {
    if (Button* b = button.Get()) b->onClick().RemoveListener(handle_);
}

void LangBtnView::OnClick() {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    LanguageMgr::Instance().SetCurLang(lang);
    window->CloseWindow();
}

void LanguageWindow::InitCtrl() {
    GameObject* root = gameObject();
    btnBackClose = Ref<Button>(Util::GetChildControl<Button>(root, "btnClose"));
    btnClose = Ref<Button>(Util::GetChildControl<Button>(root, "Root/BG/Top/btnClose"));
    Transform* tpl = transform()->Find("Root/BG/Bg/Layout/Button");
    if (tpl == nullptr) {
        Log::Error("LanguageWindow: no Root/BG/Bg/Layout/Button");
        // Both close buttons have been looked up by now, so they can still be connected when there
        // is no list.
        return;
    }
    tpl->gameObject()->SetActive(false);
    for (const auto& [lang, name] : LanguageMgr::Instance().Languages()) {
        GameObject* clone = Instantiate(tpl->gameObject(), tpl->parent());
        clone->SetName("Button_" + std::to_string(lang));
        btnViewList.push_back(std::make_unique<LangBtnView>(this, clone, lang));
    }
}

void LanguageWindow::InitMsg() {
    Ref<LanguageWindow> self(this);
    auto close = [self] {
        if (LanguageWindow* w = self.Get()) w->CloseWindow();
    };
    if (Button* b = btnBackClose.Get()) backCloseHandle_ = b->onClick().AddListener(close);
    if (Button* b = btnClose.Get()) closeHandle_ = b->onClick().AddListener(close);
}

void LanguageWindow::ClearMsg() {
    if (Button* b = btnBackClose.Get()) b->onClick().RemoveListener(backCloseHandle_);
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
}
