/*
 * Drives the show and hide animations of a UI element together with the height of its layout slot.
 * SetActive compares the request with isActive: a change goes to OnShow or OnHide, which collect
 * tweens and give them to PlayReveal, while a repeat sets the end state directly. ResetVisualState
 * and SetLayoutHeight write the end states for both routes. The reveal and the idle animation live
 * in separate sequences, so each can be stopped without the other.
 */
#include "framework/BaseRevealObj.h"

#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

using namespace engine;

namespace TK::Util {

namespace {
// The setter goes through a Ref and checks it on each step, so a transform that is gone is
// skipped.
Tween ScaleTo(Transform* t, float end, float duration) {
    Ref<Transform> r(t);
    Tween tw = Tweens::To([r] { return r ? r->localScale() : Vector3(); },
                          [r](const Vector3& v) {
                              if (Transform* p = r.Get()) p->SetLocalScale(v);
                          },
                          Vector3(end, end, end), duration);
    tw.SetTarget(t);
    return tw;
}
// The angle starts from 0 and is kept in a shared float instead of being read from the transform.
// Each step also sets the x and y angles to 0.
Tween RotateZ(Transform* t, float end, float duration) {
    Ref<Transform> r(t);
    auto z = std::make_shared<float>(0.0f);
    Tween tw = Tweens::To([r, z] { return *z; },
                          [r, z](const float& v) {
                              *z = v;
                              if (Transform* p = r.Get()) p->SetLocalEulerAngles({0.0f, 0.0f, v});
                          },
                          end, duration);
    tw.SetTarget(t);
    return tw;
}
}  // namespace

BaseRevealObj::BaseRevealObj(GameObject* element) {
    Init(element, element);
}

// A null root makes the element its own layout slot, as in the other constructor.
BaseRevealObj::BaseRevealObj(GameObject* element, GameObject* root) {
    Init(element, root ? root : element);
}

// The height setter and the completion callback of the reveal sequence hold a raw `this`, so the
// sequence has to end before the object does.
BaseRevealObj::~BaseRevealObj() {
    if (revealSequence) revealSequence.Kill(false);
    if (staticAnimSequence) staticAnimSequence.Kill(false);
}

void BaseRevealObj::Init(GameObject* element, GameObject* root) {
    TweenService::Ensure();
    gameObject = Ref<GameObject>(element);
    transform = Ref<Transform>(element ? element->transform() : nullptr);
    layoutRoot = Ref<GameObject>(root);
    rectTransform =
        Ref<RectTransform>(element ? dynamic_cast<RectTransform*>(element->transform()) : nullptr);
    layoutRectTransform =
        Ref<RectTransform>(root ? dynamic_cast<RectTransform*>(root->transform()) : nullptr);
    layoutElement = Ref<LayoutElement>(root ? root->GetComponent<LayoutElement>() : nullptr);
    if (root && root->transform()->parent()) {
        layoutRebuildRoot = Ref<RectTransform>(dynamic_cast<RectTransform*>(root->transform()->parent()));
    }
    // A negative preferred height counts as not set, and the slot's current rect height is taken
    // instead, or 0 without a RectTransform.
    if (LayoutElement* le = layoutElement.Get(); le != nullptr && le->preferredHeight() >= 0.0f) {
        expandedHeight = le->preferredHeight();
    } else {
        expandedHeight = layoutRectTransform ? layoutRectTransform->rect().height : 0.0f;
    }
    ResetVisualState(false);
    // This overwrites the preferred height, so expandedHeight has to be read before it; read
    // afterwards, it would be 0 and the slot would never open.
    SetLayoutHeight(0.0f);
    if (root) root->SetActive(false);
    isActive = false;
}

// Looks the component up on first use and adds one if the element has none, then keeps the
// reference. The result is null when there is no element to hold it.
RevealInfo* BaseRevealObj::revealInfo() {
    if (!m_revealInfo && gameObject) {
        m_revealInfo = Ref<RevealInfo>(gameObject->GetComponent<RevealInfo>());
        if (!m_revealInfo) m_revealInfo = Ref<RevealInfo>(gameObject->AddComponent<RevealInfo>());
    }
    return m_revealInfo.Get();
}

void BaseRevealObj::ResetVisualState(bool opened) {
    RevealInfo* info = revealInfo();
    if (info == nullptr || !transform) return;
    if (info->openAnimType == OpenAnimType::Scale) {
        transform->SetLocalScale(opened ? Vector3::one() : Vector3::zero());
    } else if (info->openAnimType == OpenAnimType::Position && rectTransform) {
        Vector3 p = opened ? info->openPos : info->defaultPos;
        rectTransform->SetAnchoredPosition({p.x, p.y});
    }
}

// The parent is marked as well as the slot, because a new slot height also moves its neighbours.
// Without a layout element nothing happens.
void BaseRevealObj::SetLayoutHeight(float value) {
    LayoutElement* le = layoutElement.Get();
    if (le == nullptr) return;
    le->SetPreferredHeight(value);
    if (layoutRectTransform) LayoutRebuilder::MarkLayoutForRebuild(layoutRectTransform.Get());
    if (layoutRebuildRoot) LayoutRebuilder::MarkLayoutForRebuild(layoutRebuildRoot.Get());
}

// Starts from the height the slot has, not from a fixed end: if an opening was stopped at 40 of
// 100, the closing runs from 40 to 0. Without a layout element the result is an empty tween, which
// PlayReveal skips.
Tween BaseRevealObj::CreateLayoutTween(float target, float duration) {
    LayoutElement* le = layoutElement.Get();
    if (le == nullptr) return {};
    Ref<LayoutElement> r(le);
    BaseRevealObj* self = this;
    Tween t = Tweens::To([r] { return r ? std::max(0.0f, r->preferredHeight()) : 0.0f; },
                         [self](const float& v) { self->SetLayoutHeight(v); }, target, duration);
    t.SetEase(Ease::OutCubic).SetUpdate(true).SetTarget(le);
    return t;
}

void BaseRevealObj::KillRevealTween() {
    if (revealSequence) revealSequence.Kill(false);
    revealSequence.Reset();
}

void BaseRevealObj::SetActive(bool active, std::function<void()> acCallBack) {
    if (active != isActive) {
        // Records the request, not the finished state: IsActive() is already true while the
        // element is still opening, and a second SetActive(true) in that time takes the direct
        // route below, where the callback runs before the call returns.
        isActive = active;
        if (active) {
            OnShow(std::move(acCallBack));
        } else {
            OnHide(std::move(acCallBack));
        }
        // Has to follow OnShow, which activates the objects; PlayStaticAnim gives up on an element
        // that is inactive in the hierarchy.
        EnableStaticAnim(active);
        return;
    }
    if (active) {
        if (layoutRoot) layoutRoot->SetActive(true);
        if (gameObject) gameObject->SetActive(true);
        ResetVisualState(true);
        SetLayoutHeight(expandedHeight);
    } else {
        KillRevealTween();
        ResetVisualState(false);
        SetLayoutHeight(0.0f);
        if (layoutRoot) layoutRoot->SetActive(false);
    }
    EnableStaticAnim(active);
    if (acCallBack) acCallBack();
}

void BaseRevealObj::OnShow(std::function<void()> acCallBack) {
    KillRevealTween();
    if (layoutRoot) layoutRoot->SetActive(true);
    if (gameObject) gameObject->SetActive(true);
    // Puts the element in its closed look so that the scale or slide begins there. The height is
    // left alone and grows from its present value.
    ResetVisualState(false);
    RevealInfo* info = revealInfo();
    if (info == nullptr) return;
    auto settle = [this] {
        ResetVisualState(true);
        SetLayoutHeight(expandedHeight);
    };
    // With neither a motion nor a layout element there is nothing to animate, so the show ends
    // within this call. With a layout element and type None, the height tween still plays.
    if (info->openAnimType == OpenAnimType::None && !layoutElement) {
        settle();
        if (acCallBack) acCallBack();
        return;
    }
    const float time = info->animTime;
    std::vector<Tween> tweens{CreateLayoutTween(expandedHeight, time)};
    if (info->openAnimType == OpenAnimType::Scale) {
        tweens.push_back(ScaleTo(transform.Get(), 1.0f, time).SetEase(Ease::OutBack));
    } else if (info->openAnimType == OpenAnimType::Position && rectTransform) {
        tweens.push_back(DOAnchorPos(rectTransform.Get(), {info->openPos.x, info->openPos.y}, time)
                             .SetEase(Ease::OutCubic));
    }
    PlayReveal(tweens, time, settle, std::move(acCallBack));
}

void BaseRevealObj::OnHide(std::function<void()> acCallBack) {
    KillRevealTween();
    if (layoutRoot) layoutRoot->SetActive(true);
    if (gameObject) gameObject->SetActive(true);
    RevealInfo* info = revealInfo();
    if (info == nullptr) return;
    auto settle = [this] {
        ResetVisualState(false);
        SetLayoutHeight(0.0f);
        if (layoutRoot) layoutRoot->SetActive(false);
        if (gameObject) gameObject->SetActive(true);
    };
    // The closing motion has its own type, so an element can, for example, slide in and shrink
    // away.
    if (info->closeAnimType == OpenAnimType::None && !layoutElement) {
        settle();
        if (acCallBack) acCallBack();
        return;
    }
    const float time = info->animTime;
    std::vector<Tween> tweens;
    if (info->closeAnimType == OpenAnimType::Scale) {
        tweens.push_back(ScaleTo(transform.Get(), 0.0f, time).SetEase(Ease::InBack));
    } else if (info->closeAnimType == OpenAnimType::Position && rectTransform) {
        tweens.push_back(DOAnchorPos(rectTransform.Get(), {info->defaultPos.x, info->defaultPos.y}, time)
                             .SetEase(Ease::InCubic));
    }
    // Its place in the list does not matter, since PlayReveal starts the tweens together.
    tweens.push_back(CreateLayoutTween(0.0f, time));
    PlayReveal(tweens, time, settle, std::move(acCallBack));
}

void BaseRevealObj::PlayReveal(const std::vector<Tween>& tweens, float time, std::function<void()> settle,
                               std::function<void()> acCallBack) {
    // The tweens run together, in real time; with none (no layout element, no motion) the end state still
    // waits out the animation time.
    revealSequence = Tweens::NewSequence();
    revealSequence.SetUpdate(true);
    bool first = true;
    for (const Tween& t : tweens) {
        // The first usable tween is appended and the others join it at the same start. For a scale
        // without a layout element the list is {empty, scale}, so the scale becomes the appended
        // one.
        if (!t) continue;
        if (first) {
            revealSequence.Append(t);
            first = false;
        } else {
            revealSequence.Join(t);
        }
    }
    if (first) revealSequence.AppendInterval(time);
    auto done = std::make_shared<std::pair<std::function<void()>, std::function<void()>>>(
        std::move(settle), std::move(acCallBack));
    revealSequence.OnComplete([this, done] {
        done->first();
        // Clears the finished sequence before the caller's callback, which may call SetActive
        // again; clearing it afterwards would drop the sequence that such a call had just started.
        revealSequence.Reset();
        if (done->second) done->second();
    });
}

void BaseRevealObj::EnableStaticAnim(bool enable) {
    if (RevealInfo* info = revealInfo()) info->staticAnimEnabled = enable;
    if (enable) {
        PlayStaticAnim();
    } else {
        StopStaticAnim();
    }
}

void BaseRevealObj::PlayStaticAnim() {
    // Enabling again while the idle animation runs leaves it as it is instead of starting it over.
    if (staticAnimSequence && staticAnimSequence.IsActive()) return;
    if (!gameObject || !gameObject->activeInHierarchy()) return;
    RevealInfo* info = revealInfo();
    if (info == nullptr || info->staticAnimType == StaticAnimType::None) return;
    Transform* t = transform.Get();
    staticAnimSequence = Tweens::NewSequence();
    if (info->staticAnimType == StaticAnimType::SlightWing) {
        // One wobble goes 0 to 15, 15 to -15 and -15 to 0 degrees in 0.125, 0.25 and 0.125 s. The
        // middle step covers twice the angle in twice the time, which keeps the average pace even.
        staticAnimSequence.Append(RotateZ(t, 15.0f, 0.125f).SetEase(Ease::InOutSine));
        // Continue from where the last step left the angle.
        staticAnimSequence.Append(Tweens::To([] { return 15.0f; },
                                             [t](const float& v) {
                                                 t->SetLocalEulerAngles({0, 0, v});
                                             },
                                             -15.0f, 0.25f)
                                      .SetEase(Ease::InOutSine)
                                      .SetTarget(t));
        staticAnimSequence.Append(Tweens::To([] { return -15.0f; },
                                             [t](const float& v) {
                                                 t->SetLocalEulerAngles({0, 0, v});
                                             },
                                             0.0f, 0.125f)
                                      .SetEase(Ease::InOutSine)
                                      .SetTarget(t));
    } else {
        // One pulse takes 0.17 + 0.33 + 0.417 = 0.917 s and ends at scale 1.
        staticAnimSequence.Append(ScaleTo(t, 1.08f, 0.17f));
        staticAnimSequence.Append(ScaleTo(t, 0.9f, 0.33f));
        staticAnimSequence.Append(ScaleTo(t, 1.0f, 0.417f));
    }
    // Both variants end at the resting pose, angle 0 or scale 1, so a restart does not jump.
    staticAnimSequence.SetLoops(-1, LoopType::Restart).SetDelay(0.5f).SetUpdate(true).SetTarget(t);
}

// Killing the sequence can leave the element in mid-swing, say at 12 degrees or at scale 0.95, so
// the rotation and scale are put back explicitly.
void BaseRevealObj::StopStaticAnim() {
    if (staticAnimSequence) staticAnimSequence.Kill(false);
    staticAnimSequence.Reset();
    if (Transform* t = transform.Get()) {
        t->SetLocalRotation(Quaternion::identity());
        t->SetLocalScale(Vector3::one());
    }
}

}  // namespace TK::Util
