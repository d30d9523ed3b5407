#pragma once
// The toast: a short message over the screen that closes itself. `ShowTip` sets the translated, filled-in
// text and opens it; after 1.5 s on screen (game time) it plays its "Close" animation and closes 0.5 s
// later. A tap on it starts that close on the next frame. A second tip while the toast is up only changes
// its text: the countdown (or the close under way) goes on. A toast opened again while an earlier close was
// still pending (it was closed some other way meanwhile) forgets that close and counts afresh.
//
// The text is "Root/imgBG/txtTitle", the animator with the "Close" trigger sits on "Root/imgBG" and the
// tap catcher is "Root/btnClose" ("ui/Win_KVMsgTipWindow").
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"

class KVMsgTipWindow : public BaseWindowWrapper<KVMsgTipWindow> {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Animator> m_anim;
    engine::Ref<engine::Button> btnClose;
    // Seconds the toast has been on screen since it opened (or since its last close began).
    float curTime = 0.0f;
    float closeTime = 1.5f;
    // The pending close (the "Close" animation playing out); empty when no close is under way.
    engine::RoutineHandle coDelay;

    // Shows `format` translated and filled with `args`; logs "Tip: " + format. Without the window's
    // template only the log line remains.
    static void ShowTip(std::string_view format, const std::vector<std::string>& args);
    // The formats shown so far in this run, oldest first.
    static const std::vector<std::string>& Shown();

    // A close has begun and not finished. A close whose routine was stopped from outside (the world change
    // stops every routine on the host) no longer counts, so the toast then counts down and closes again.
    bool IsClosing() const { return coDelay.isRunning(); }

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The close button: starts the close on the next frame unless one is under way.
    void OnCloseClick();

protected:
    void Update() override;

private:
    static engine::Routine DelayClose(engine::Ref<KVMsgTipWindow> self);
    engine::EventHandle closeHandle_;
};
