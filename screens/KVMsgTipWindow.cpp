/*
 * Puts a short message on the screen and takes it away again without the player's help. `ShowTip`
 * fills in the text and opens the window; `Update` then counts frame time and, at the limit, fires
 * the closing animation and starts `DelayClose`, which does the actual closing. The routine handle
 * `coDelay` is the state they share: while it runs, both the countdown and a tap are ignored.
 */
#include "screens/KVMsgTipWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/CoDelegator.h"
#include "framework/Singleton.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"

using namespace engine;

namespace {

// How long the "Close" animation plays before the toast is gone.
constexpr float kCloseAnimTime = 0.5f;

class TipState : public Singleton<TipState> {
public:
    std::vector<std::string> shown;
};

template <class T>
Ref<T> Part(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) {
        Log::Error(std::string("KVMsgTipWindow: no child ") + path);
        return {};
    }
    return Ref<T>(t->gameObject()->GetComponent<T>());
}

}  // namespace

void KVMsgTipWindow::ShowTip(std::string_view format, const std::vector<std::string>& args) {
    TipState::Instance().shown.emplace_back(format);
    Log::Info("Tip: " + std::string(format));
    KVMsgTipWindow* w = Instance();
    if (w == nullptr) return;  // the window manager has logged the missing template
    Util::SetTextFormat(w->txtTitle.Get(), std::string(format), args);
    WindowMgr::Instance().OpenWindow<KVMsgTipWindow>();
}

const std::vector<std::string>& KVMsgTipWindow::Shown() {
    return TipState::Instance().shown;
}

void KVMsgTipWindow::InitCtrl() {
    txtTitle = Part<Text>(transform(), "Root/imgBG/txtTitle");
    m_anim = Part<Animator>(transform(), "Root/imgBG");
    btnClose = Part<Button>(transform(), "Root/btnClose");
}

void KVMsgTipWindow::OnPreOpen() {
    curTime = 0.0f;
}

void KVMsgTipWindow::OnOpen() {
    if (Animator* anim = m_anim.Get()) anim->Rebind();
    // A close left over from an earlier showing would shut this new one early, so it is stopped
    // and its handle emptied.
    if (coDelay) {
        CoDelegator::StopRoutine(coDelay);
        coDelay = {};
    }
}

void KVMsgTipWindow::InitMsg() {
    Ref<KVMsgTipWindow> self(this);
    if (Button* b = btnClose.Get()) {
        closeHandle_ = b->onClick().AddListener([self] {
            if (KVMsgTipWindow* w = self.Get()) w->OnCloseClick();
        });
    }
}

void KVMsgTipWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
}

void KVMsgTipWindow::OnCloseClick() {
    // Moves the clock to its limit instead of closing here, so a tap and a timeout leave through
    // the same branch of `Update`.
    if (!IsClosing()) curTime = closeTime;
}

void KVMsgTipWindow::Update() {
    if (!hasOpen || IsClosing()) return;
    curTime += Time::deltaTime();
    if (curTime < closeTime) return;
    // Back to zero so that, if the routine is stopped before it closes the window, a full
    // countdown runs again.
    curTime = 0.0f;
    if (Animator* anim = m_anim.Get()) anim->SetTrigger("Close");
    coDelay = CoDelegator::StartRoutine(DelayClose(Ref<KVMsgTipWindow>(this)));
}

Routine KVMsgTipWindow::DelayClose(Ref<KVMsgTipWindow> self) {
    co_await WaitForSeconds{kCloseAnimTime};
    WindowMgr::Instance().CloseWindow<KVMsgTipWindow>();
    // The window may be gone after the wait, so it is reached through the `Ref`.
    if (KVMsgTipWindow* w = self.Get()) w->coDelay = {};
}
