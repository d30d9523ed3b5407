/*
 * Builds a two-step scale sequence on each enable, each step taking half of `time`.
 */
#include "framework/ShowAniProxy.h"

#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
Tween ScaleTo(Transform* t, Vector3 end, float duration) {
    // The callbacks hold a Ref, not the raw pointer, so once the transform is gone they read a
    // zero vector and write nothing.
    Ref<Transform> r(t);
    Tween tw = Tweens::To([r] { return r ? r->localScale() : Vector3(); },
                          [r](const Vector3& v) {
                              if (Transform* p = r.Get()) p->SetLocalScale(v);
                          },
                          end, duration);
    tw.SetTarget(t);
    return tw;
}
}  // namespace

void ShowAniProxy::OnEnable() {
    if (!isActiveAndEnabled()) return;
    TweenService::Ensure();
    // Ends a pop still running, so two sequences never drive one scale.
    if (sequence) sequence.Kill(false);
    sequence = Tweens::NewSequence();
    sequence.Append(ScaleTo(transform(), initScale * MaxScale, time / 2.0f));
    sequence.Append(ScaleTo(transform(), initScale, time / 2.0f));
    sequence.SetTarget(transform());
}
