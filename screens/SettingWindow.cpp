/*
 * Shows the sound, music and language settings and changes the first two directly. InitCtrl finds
 * the controls, InitMsg hooks the buttons and the language message, and ClearMsg removes the same
 * hooks. The settings manager holds the real state: a click writes the opposite value there and
 * RefreshView redraws from it, so the window keeps no copy. Choosing a language is left to
 * LanguageWindow, whose result comes back through LangChange.
 */
#include "screens/SettingWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/GameObjectUtil.h"
#include "framework/LanguageMgr.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundType.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/LanguageWindow.h"

using namespace engine;

namespace {

template <class T>
Ref<T> Part(GameObject* root, const char* path) {
    T* c = Util::GetChildControl<T>(root, path);
    // A missing control is logged and gives an empty Ref; its users check for null, so the rest of
    // the window still works.
    if (c == nullptr) Log::Error(std::string("SettingWindow: no ") + path);
    return Ref<T>(c);
}

Ref<GameObject> PartObject(GameObject* root, const char* path) {
    GameObject* part = TK::Util::GameObjectUtil::FindChild(root, path);
    if (part == nullptr) Log::Error(std::string("SettingWindow: no ") + path);
    return part;
}

void PlayPop() {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
}

void Show(GameObject* go, bool shown) {
    if (go != nullptr) go->SetActive(shown);
}

}  // namespace

void SettingWindow::InitCtrl() {
    GameObject* root = gameObject();
    btnBackClose = Part<Button>(root, "btnClose");
    btnClose = Part<Button>(root, "Root/BG/Top/btnClose");
    btnLang = Part<Button>(root, "Root/BG/Layout/Language/Button");
    txtLang = Part<Text>(root, "Root/BG/Layout/Language/Button/Text");
    btnSound = Part<Button>(root, "Root/BG/Layout/Set/sound");
    btnMusic = Part<Button>(root, "Root/BG/Layout/Set/music");
    imgSound = PartObject(root, "Root/BG/Layout/Set/sound/sound_on");
    imgSoundOff = PartObject(root, "Root/BG/Layout/Set/sound/sound_off");
    // The music icons carry the same child names as the sound icons; only the parent in the path
    // tells them apart.
    imgMusic = PartObject(root, "Root/BG/Layout/Set/music/sound_on");
    imgMusicOff = PartObject(root, "Root/BG/Layout/Set/music/sound_off");
}

void SettingWindow::ShowLanguage() {
    const LanguageMgr& lang = LanguageMgr::Instance();
    if (Text* t = txtLang.Get()) t->SetText(lang.GetLanguageDesc(lang.CurLang()));
}

void SettingWindow::OnPreOpen() {
    // Read afresh at each opening, because the window listens for language changes only while its
    // messages are hooked and does not listen for sound or music changes at all.
    ShowLanguage();
    RefreshView();
}

void SettingWindow::RefreshView() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    // The on and off pictures get opposite values from the same setting, so just one of the two is
    // visible. With sound on, sound_on is shown and sound_off hidden.
    Show(imgSound.Get(), settings.OpenSound());
    Show(imgSoundOff.Get(), !settings.OpenSound());
    Show(imgMusic.Get(), settings.OpenMusic());
    Show(imgMusicOff.Get(), !settings.OpenMusic());
}

void SettingWindow::InitMsg() {
    Ref<SettingWindow> self(this);
    auto listen = [&self](Button* b, void (SettingWindow::*fn)()) {
        // A missing button yields a default handle, which is never passed to RemoveListener
        // because ClearMsg checks the same button first.
        if (b == nullptr) return EventHandle();
        // The Ref is copied into the listener, as the local one is gone once InitMsg returns; the
        // check inside drops clicks after the window has gone.
        return b->onClick().AddListener([self, fn] {
            if (SettingWindow* w = self.Get()) (w->*fn)();
        });
    };
    backCloseHandle_ = listen(btnBackClose.Get(), &BaseWindow::CloseWindow);
    closeHandle_ = listen(btnClose.Get(), &BaseWindow::CloseWindow);
    langHandle_ = listen(btnLang.Get(), &SettingWindow::OnLangClick);
    soundHandle_ = listen(btnSound.Get(), &SettingWindow::OnSoundClick);
    musicHandle_ = listen(btnMusic.Get(), &SettingWindow::OnMusicClick);
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &SettingWindow::OnLangChange));
}

void SettingWindow::ClearMsg() {
    // Every handle goes back to the button that issued it, so a button added to InitMsg needs its
    // own handle and its own line here.
    if (Button* b = btnBackClose.Get()) b->onClick().RemoveListener(backCloseHandle_);
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    if (Button* b = btnLang.Get()) b->onClick().RemoveListener(langHandle_);
    if (Button* b = btnSound.Get()) b->onClick().RemoveListener(soundHandle_);
    if (Button* b = btnMusic.Get()) b->onClick().RemoveListener(musicHandle_);
    Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &SettingWindow::OnLangChange));
}

void SettingWindow::OnSoundClick() {
    // The Pop request goes out before the switch, so it is sent under the old setting.
    PlayPop();
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetSound(!settings.OpenSound());
    RefreshView();
}

void SettingWindow::OnMusicClick() {
    PlayPop();
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetMusic(!settings.OpenMusic());
    RefreshView();
}

void SettingWindow::OnLangClick() {
    PlayPop();
    WindowMgr::Instance().OpenWindow<LanguageWindow>();
}

void SettingWindow::OnLangChange(const MsgArgs&) {
    // Only the label depends on the language here, so the sound and music pictures are not
    // redrawn.
    ShowLanguage();
}
