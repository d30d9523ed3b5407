/*
 * Builds a window's common parts once, then carries the window through opening and closing. DoOpen
 * and DoClose flip hasOpen before anything else, so a repeated call returns at once. The play
 * methods choose an animation from WindowInfo, keep it in tweener and leave it to FinishAnimation
 * to call OnOpen or OnClose at its end. The mask is fetched from WindowMgr during opening and
 * released in OnClose.
 */
#include "framework/BaseWindow.h"

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITweens.h"
#include "framework/LocalAssetMgr.h"
#include "framework/MaskItemView.h"
#include "framework/Send.h"
#include "framework/TypeName.h"
#include "framework/WindowMgr.h"

using namespace engine;

// Finds the component on first use and keeps it; a window without one gets a default WindowInfo,
// which is why callers here use the result without a null check.
WindowInfo* BaseWindow::windowInfo() {
    if (!m_windowInfo) m_windowInfo = Ref<WindowInfo>(GetComponent<WindowInfo>());
    if (!m_windowInfo) m_windowInfo = Ref<WindowInfo>(gameObject()->AddComponent<WindowInfo>());
    return m_windowInfo.Get();
}

std::string BaseWindow::WindowName() const {
    // typeid on `*this` gives the class of the actual object, so a derived window reports its own
    // name even when called through a BaseWindow pointer.
    return TypeName::Strip(TypeName::Demangle(typeid(*this).name()));
}

void BaseWindow::Awake() {
    if (created_) return;
    created_ = true;
    // The close catcher lies beneath the content, so a tap on the empty area closes the window.
    if (windowInfo()->closeOnEmpty && !emptyClose) {
        auto* tpl = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
        GameObject* catcher = tpl ? Instantiate(tpl) : nullptr;
        if (catcher != nullptr) {
            catcher->SetLayer(gameObject()->layer());
            catcher->SetName("EmptyClose");
            catcher->transform()->SetParent(transform(), false);
            catcher->transform()->SetAsFirstSibling();
            if (auto* button = catcher->GetComponent<Button>()) {
                // Listeners that came with the template are dropped, leaving the close below as
                // the catcher's reaction to a tap.
                button->onClick().RemoveAllListeners();
                Ref<BaseWindow> self(this);
                button->onClick().AddListener([self] {
                    if (BaseWindow* w = self.Get()) w->CloseWindow();
                });
            }
            emptyClose = Ref<GameObject>(catcher);
        }
    }
    // canvasGroup is assigned only after this call, so an InitCtrl override cannot rely on it yet.
    InitCtrl();
    canvasGroup = Ref<CanvasGroup>(GetComponent<CanvasGroup>());
    if (!canvasGroup) canvasGroup = Ref<CanvasGroup>(gameObject()->AddComponent<CanvasGroup>());
    // When DoOpen has come before Awake, hasOpen is already true and the group must stay
    // interactable.
    if (!hasOpen && canvasGroup) canvasGroup->interactable = false;
}

void BaseWindow::KillTween() {
    // Stops the tween where it stands without completing it, so the OnOpen or OnClose waiting on
    // it does not run.
    if (tweener) tweener.Kill(false);
    tweener.Reset();
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    TweenService::Ensure();
    WindowInfo* info = windowInfo();
    // Position windows rest at openPos, the others at the local origin. Position, scale and alpha
    // are all reset because an earlier closing animation may have left them anywhere down to zero.
    transform()->SetLocalPosition(info->openAnimType == OpenAnimType::Position ? info->openPos : Vector3());
    transform()->SetLocalScale(Vector3::one());
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
        canvasGroup->interactable = true;
    }
    // Both hooks run while a freshly created or fully closed window is still inactive, so content
    // set up here is in place before the first visible frame.
    OnPreOpen();
    InitMsg();
    gameObject()->SetActive(true);
    // With OpenAnimType::None this calls OnOpen directly, which is before the mask below is
    // fetched; an OnOpen override should not count on `mask`.
    PlayOpen();
    if (info->mask) {
        // A mask is still held when this opening cut off a closing, whose OnClose would have
        // released it. It is given back before a new one is taken.
        if (mask != nullptr) {
            mask->ClearData();
            mask = nullptr;
        }
        mask = WindowMgr::Instance().GetMaskView(transform());
    }
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    hasOpen = false;
    if (canvasGroup) canvasGroup->interactable = false;
    ClearMsg();
    OnPreClose();
    if (needPlay) {
        PlayClose();
    } else {
        // An opening animation may still be running; left alone, it would call OnOpen on a window
        // that has already been closed.
        KillTween();
        OnClose();
    }
}

namespace {

Tween LocalMove(Transform* t, Vector3 end, float duration) {
    // Getter and setter hold a Ref rather than the raw pointer, so a step taken after the
    // transform is destroyed does nothing.
    Ref<Transform> r(t);
    Tween tw = Tweens::To([r] { return r ? r->localPosition() : Vector3(); },
                          [r](const Vector3& v) {
                              if (Transform* p = r.Get()) p->SetLocalPosition(v);
                          },
                          end, duration);
    tw.SetTarget(t);
    return tw;
}

Tween Scale(Transform* t, float end, float duration) {
    Ref<Transform> r(t);
    Tween tw = Tweens::To([r] { return r ? r->localScale() : Vector3(); },
                          [r](const Vector3& v) {
                              if (Transform* p = r.Get()) p->SetLocalScale(v);
                          },
                          Vector3(end, end, end), duration);
    tw.SetTarget(t);
    return tw;
}

}  // namespace

// Runs `end` once the animation tween finishes (on unscaled time), or at once when there is none; a window
// destroyed meanwhile is skipped.
void BaseWindow::FinishAnimation(void (BaseWindow::*end)()) {
    if (!tweener) {
        (this->*end)();
        return;
    }
    Ref<BaseWindow> self(this);
    tweener.SetUpdate(true).OnComplete([self, end] {
        if (BaseWindow* w = self.Get()) {
            // Cleared before the hook runs, so that if the hook starts a new animation, its tween
            // is not wiped afterwards.
            w->tweener.Reset();
            (w->*end)();
        }
    });
}

void BaseWindow::PlayOpen() {
    KillTween();
    WindowInfo* info = windowInfo();
    float time = info->animTime;
    switch (info->openAnimType) {
        case OpenAnimType::None:
            // Returns instead of breaking, since FinishAnimation would otherwise call OnOpen a
            // second time.
            OnOpen();
            return;
        case OpenAnimType::Position:
            // DoOpen has just put the window at openPos, so it must go back to the start of its
            // path. With defaultPos at y -800 and openPos at y 0, it slides from -800 up to 0.
            transform()->SetLocalPosition(info->defaultPos);
            tweener = LocalMove(transform(), info->openPos, time);
            break;
        case OpenAnimType::Scale:
            transform()->SetLocalScale(Vector3::zero());
            tweener = Scale(transform(), 1.0f, time);
            break;
        case OpenAnimType::Alpha:
            if (canvasGroup) canvasGroup->SetAlpha(0.0f);
            tweener = DOFade(canvasGroup.Get(), 1.0f, time);
            break;
        case OpenAnimType::ScaleAndAlpha:
            if (canvasGroup) canvasGroup->SetAlpha(0.0f);
            transform()->SetLocalScale(Vector3::zero());
            tweener = Scale(transform(), 1.0f, time);
            // tweener holds the scale alone, and that tween decides when OnOpen runs. The fade
            // needs its own SetUpdate(true) because FinishAnimation sets it just on tweener.
            DOFade(canvasGroup.Get(), 1.0f, time).SetUpdate(true);
            break;
        case OpenAnimType::Custom:
            OnOpen();
            Log::Error("未实现");
            return;
    }
    FinishAnimation(&BaseWindow::OnOpen);
}

void BaseWindow::PlayClose() {
    KillTween();
    WindowInfo* info = windowInfo();
    float time = info->animTime;
    switch (info->closeAnimType) {
        case OpenAnimType::None:
            OnClose();
            return;
        case OpenAnimType::Position:
            // A slide always starts from openPos, even if the opening was cut off halfway. The
            // scale and alpha cases set no start value: a window caught at scale 0.4 shrinks from
            // 0.4 to 0 over the full animTime.
            transform()->SetLocalPosition(info->openPos);
            tweener = LocalMove(transform(), info->defaultPos, time);
            break;
        case OpenAnimType::Scale:
            tweener = Scale(transform(), 0.0f, time);
            break;
        case OpenAnimType::Alpha:
            tweener = DOFade(canvasGroup.Get(), 0.0f, time);
            break;
        case OpenAnimType::ScaleAndAlpha:
            tweener = Scale(transform(), 0.0f, time);
            DOFade(canvasGroup.Get(), 0.0f, time).SetUpdate(true);
            break;
        case OpenAnimType::Custom:
            OnClose();
            Log::Error("未实现");
            return;
    }
    FinishAnimation(&BaseWindow::OnClose);
}

// An override has to call this version, or else release the mask and deactivate the window itself.
void BaseWindow::OnClose() {
    if (mask != nullptr) {
        mask->ClearData();
        mask = nullptr;
    }
    gameObject()->SetActive(false);
}

void BaseWindow::CloseWindow() {
    Send::SendMsg(SendType::PlaySound, MsgArgs{Arg::Enum(0, "SoundType", "Pop")});
    WindowMgr::Instance().CloseWindow(WindowName());
}
