#pragma once
// Base of every screen and pop-up. A window sits on the root of its template, is created hidden the first
// time the window manager is asked for it, and is opened and closed only through the manager.
//
// Opening: reset pose and alpha, OnPreOpen, InitMsg, activate, the opening animation (on unscaled time),
// then OnOpen when it ends; closing: ClearMsg, OnPreClose, the closing animation, then OnClose (which
// releases the mask and hides the window). Opening while closing restarts the opening (that closing's
// OnClose never runs); closing while opening skips that opening's OnOpen. While a window is not open its
// canvas group is not interactable, so its buttons ignore taps during the closing animation.
#include <string>

#include "engine/core/Arg.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/WindowInfo.h"

class MaskItemView;

class BaseWindow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> emptyClose;
    MaskItemView* mask = nullptr;
    bool hasOpen = false;
    engine::Tween tweener;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    WindowInfo* windowInfo();
    // The window's class name: what the manager knows it by ("ui/Win_" + name is its template).
    virtual std::string WindowName() const;

    virtual void InitCtrl() {}
    virtual void LoadObjs(const engine::ArgList& /*_objs*/) {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    // The window's own close: plays the Pop sound and closes it through the manager.
    virtual void CloseWindow();

    void DoOpen();
    void DoClose(bool needPlay);

protected:
    void Awake() override;

private:
    void KillTween();
    void PlayOpen();
    void PlayClose();
    void FinishAnimation(void (BaseWindow::*end)());
    engine::Ref<WindowInfo> m_windowInfo;
    bool created_ = false;
};
