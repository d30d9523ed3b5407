#pragma once
// Shows and hides one UI element with an animation while its layout slot opens or closes the gap: the
// element scales or slides in as the slot's preferred height grows from 0 to its full height, and the other
// way round when hiding. While shown it may play an endless idle animation (a wing-like wobble or a springy
// pulse) that starts 0.5 s after showing. Everything runs on unscaled time.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/RevealInfo.h"

namespace engine {
class RectTransform;
class LayoutElement;
}  // namespace engine

namespace TK::Util {

class BaseRevealObj {
public:
    explicit BaseRevealObj(engine::GameObject* element);
    BaseRevealObj(engine::GameObject* element, engine::GameObject* layoutRoot);
    virtual ~BaseRevealObj();

    // Animates to the requested state when it differs, else snaps to it; `acCallBack` runs when done.
    virtual void SetActive(bool isActive, std::function<void()> acCallBack = nullptr);
    bool IsActive() const { return isActive; }
    virtual void OnShow(std::function<void()> acCallBack);
    virtual void OnHide(std::function<void()> acCallBack);

    RevealInfo* revealInfo();
    void ResetVisualState(bool opened);
    void SetLayoutHeight(float value);
    engine::Tween CreateLayoutTween(float target, float duration);
    void KillRevealTween();
    void EnableStaticAnim(bool enable);
    void PlayStaticAnim();
    void StopStaticAnim();

    float expandedHeight = -1.0f;
    engine::Sequence revealSequence;
    engine::Sequence staticAnimSequence;

private:
    void Init(engine::GameObject* element, engine::GameObject* layoutRoot);
    // Plays the tweens of a show or hide together; at the end `settle` sets the final state, then the
    // caller's callback runs.
    void PlayReveal(const std::vector<engine::Tween>& tweens, float time, std::function<void()> settle,
                    std::function<void()> acCallBack);
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::GameObject> layoutRoot;
    engine::Ref<RevealInfo> m_revealInfo;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> layoutRectTransform;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::RectTransform> layoutRebuildRoot;
    bool isActive = false;
};

}  // namespace TK::Util
