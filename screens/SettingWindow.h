#pragma once
// The settings window ("ui/Win_SettingWindow"): the sound and music switches (each button shows its
// "sound_on" or "sound_off" picture) and the language button, which names the current language and opens
// the language list. The switches are the framework's `SettingsMgr`, which saves them.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    engine::Ref<engine::Button> btnBackClose;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnLang;
    engine::Ref<engine::Text> txtLang;
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::GameObject> imgSound;
    engine::Ref<engine::GameObject> imgSoundOff;
    engine::Ref<engine::GameObject> imgMusic;
    engine::Ref<engine::GameObject> imgMusicOff;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshView();
    void OnSoundClick();
    void OnMusicClick();
    void OnLangClick();

private:
    void OnLangChange(const MsgArgs& args);
    void ShowLanguage();

    engine::EventHandle backCloseHandle_;
    engine::EventHandle closeHandle_;
    engine::EventHandle langHandle_;
    engine::EventHandle soundHandle_;
    engine::EventHandle musicHandle_;
};
