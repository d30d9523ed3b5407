/*
 * Makes the guide's pointers, places and hides them, and delays a call in real time. CreatePointer
 * copies a template, starts its bob and leaves the copy inactive; ShowUnder and ShowAt activate it
 * later and Hide deactivates it again, so one copy can serve target after target. No state is kept
 * here: BaseTutorial holds the transforms and passes them back in, null included.
 */
#include "framework/BaseTutorial.h"

#include <string>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace TK::Util::Guide {

namespace {

// The pointer's picture (its first child) bobs up and down for as long as the pointer lives, on real
// time: a little way on the screen, a little further in the world.
void Bob(engine::Transform* root) {
    if (root == nullptr || root->childCount() == 0) return;
    engine::Transform* picture = root->GetChild(0);
    const bool onScreen = dynamic_cast<engine::RectTransform*>(root) != nullptr;
    // The kind of transform picks the unit: a RectTransform root with its picture at y 100 bobs
    // between 100 and 114, a world root with its picture at y 1 between 1 and 1.4.
    const float rise = onScreen ? 14.0f : 0.4f;
    engine::TweenService::Ensure();
    engine::DOLocalMoveY(picture, picture->localPosition().y + rise, 0.45f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

}  // namespace

engine::Transform* CreatePointer(const char* path) {
    auto* tpl = engine::Resources::Load<engine::GameObjectTemplate>(path);
    if (tpl == nullptr) {
        engine::Log::Error(std::string("Tutorial: no pointer template ") + path +
                           "; that pointer is not shown");
        // Null does no harm to the callers here, since showing, hiding and turning a pointer each
        // return on null.
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(tpl);
    if (go == nullptr) return nullptr;
    Bob(go->transform());
    go->SetActive(false);
    engine::Object::DontDestroyOnLoad(go);
    return go->transform();
}

void ShowUnder(engine::Transform* pointer, engine::Transform* parent, engine::Vector3 position) {
    if (pointer == nullptr || parent == nullptr) return;
    // Parent first, then scale and world position, because changing the parent afterwards would
    // alter both.
    pointer->SetParent(parent, false);
    pointer->SetLocalScale(engine::Vector3::one());
    pointer->SetPosition(position);
    // Drawn over the target's own children.
    pointer->SetAsLastSibling();
    pointer->gameObject()->SetActive(true);
}

void ShowAt(engine::Transform* pointer, engine::Vector3 position) {
    if (pointer == nullptr) return;
    pointer->SetParent(nullptr, true);
    pointer->SetPosition(position);
    pointer->gameObject()->SetActive(true);
}

void Hide(engine::Transform* pointer) {
    if (pointer != nullptr) pointer->gameObject()->SetActive(false);
}

void FaceMainCamera(engine::Transform* pointer) {
    engine::Camera* cam = engine::Camera::main();
    if (pointer != nullptr && cam != nullptr) pointer->SetRotation(cam->transform()->rotation());
}

void AfterRealTime(float waitTime, std::function<void()> fn) {
    engine::TweenService::Ensure();
    // The call holds on to `fn` alone, so a caller that may be destroyed during the wait has to
    // guard itself, as CheckFeatureNextDelay does with its weak flag.
    engine::Tweens::DelayedCall(waitTime, std::move(fn), true);
}

}  // namespace TK::Util::Guide
