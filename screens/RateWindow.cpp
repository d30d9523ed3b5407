/*
 * Asks for a rating and records that the question was put. OpenOnce checks the saved flag and
 * opens the window, OnPreOpen sets the flag, and later calls to OpenOnce then return false. Both
 * answers end in CloseWindow.
 */
#include "screens/RateWindow.h"

#include "engine/core/Log.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"

using namespace engine;

bool RateWindow::WasShown() {
    return LocalSave::GetBool(ISSHOW_, false);
}

bool RateWindow::OpenOnce() {
    // Checked before Instance is called, so a question already put does not touch the window at
    // all.
    if (WasShown()) return false;
    RateWindow* w = Instance();
    if (w == nullptr || w->hasOpen) return false;
    WindowMgr::Instance().OpenWindow<RateWindow>();
    return true;
}

void RateWindow::SetIsShow(bool value) {
    m_IsShow = value;
    // ISSHOW carries the same key as ISSHOW_, which WasShown reads; if the two differed, the
    // question would come back.
    LocalSave::SetBool(ISSHOW, value);
}

void RateWindow::InitCtrl() {
    ISSHOW = ISSHOW_;
    m_IsShow = LocalSave::GetBool(ISSHOW, false);
    btnYes = Ref<Button>(Util::GetChildControl<Button>(gameObject(), "Root/Manager/btnYes"));
    btnNo = Ref<Button>(Util::GetChildControl<Button>(gameObject(), "Root/Manager/btnNo"));
    // Logged but not fatal: InitMsg and ClearMsg skip a button that was not found.
    if (!btnYes || !btnNo) Log::Error("RateWindow: no Root/Manager/btnYes or btnNo");
}

void RateWindow::OnPreOpen() {
    SetIsShow(true);
    Log::Info(m_IsShow ? "True" : "False");
}

void RateWindow::InitMsg() {
    Ref<RateWindow> self(this);
    if (Button* b = btnYes.Get())
        yesHandle_ = b->onClick().AddListener([self] {
            if (RateWindow* w = self.Get()) w->OnYesClick();
        });
    if (Button* b = btnNo.Get())
        noHandle_ = b->onClick().AddListener([self] {
            if (RateWindow* w = self.Get()) w->OnNoClick();
        });
}

void RateWindow::ClearMsg() {
    if (Button* b = btnYes.Get()) b->onClick().RemoveListener(yesHandle_);
    if (Button* b = btnNo.Get()) b->onClick().RemoveListener(noHandle_);
}

void RateWindow::OnYesClick() {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    ToolMgr::Instance().ShowRate();
    CloseWindow();
}

void RateWindow::OnNoClick() {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    CloseWindow();
}
