#pragma once
// The rate question ("ui/Win_RateWindow"), asked once in the life of a save: opening it saves "ISSHOW" at
// once, whatever the player answers. "Root/Manager/btnYes" starts the store-review prompt
// (`ToolMgr::ShowRate`) and closes; "Root/Manager/btnNo" only closes.
//
// `OpenOnce` is how the game asks: it opens the window only while it has never been shown.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"

class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    static constexpr std::string_view ISSHOW_ = "ISSHOW";

    // Opens the window unless it has been shown before (in this save); true when it opened.
    static bool OpenOnce();
    // The saved answer to "has the question been shown", without creating the window.
    static bool WasShown();

    engine::Ref<engine::Button> btnYes;
    engine::Ref<engine::Button> btnNo;
    std::string_view ISSHOW = ISSHOW_;

    bool IsShow() const { return m_IsShow; }
    void SetIsShow(bool value);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnYesClick();
    void OnNoClick();

private:
    bool m_IsShow = false;
    engine::EventHandle yesHandle_;
    engine::EventHandle noHandle_;
};
