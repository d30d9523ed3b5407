#pragma once
// The language list ("ui/Win_LanguageWindow"): one button per offered language, cloned from the template
// "Root/BG/Bg/Layout/Button" in the framework's order, each named in its own language. Choosing one sets
// the current language (saved; every translated text follows through LangChange) and closes the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"

class LanguageWindow;

class LangBtnView {
public:
    LangBtnView(LanguageWindow* window, engine::GameObject* go, int32_t lang);
    ~LangBtnView();
    LangBtnView(const LangBtnView&) = delete;
    LangBtnView& operator=(const LangBtnView&) = delete;

    void OnClick();

    engine::Ref<engine::GameObject> go;
    int32_t lang;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> txtDesc;

private:
    LanguageWindow* window;
    engine::EventHandle handle_;
};

class LanguageWindow : public BaseWindowWrapper<LanguageWindow> {
public:
    engine::Ref<engine::Button> btnBackClose;
    engine::Ref<engine::Button> btnClose;
    std::vector<std::unique_ptr<LangBtnView>> btnViewList;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    engine::EventHandle backCloseHandle_;
    engine::EventHandle closeHandle_;
};
