/*
 * Shows a floating text on a pooled object. Create fetches the object, SetCoinCount fills the
 * label, and Float starts the rise, whose end leads through AniTrigger to Recycle.
 */
#include "research/CoinCountView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ObjectPool.h"
#include "research/MainCamera.h"

CoinCountView* CoinCountView::Create() {
    engine::GameObject* go = ObjectPool::Instance().Get("UI", "coinCount", nullptr, true);
    if (go == nullptr) return nullptr;
    return go->GetOrAddComponent<CoinCountView>();
}

void CoinCountView::Awake() {
    if (engine::Transform* t = transform()->Find("Canvas/Text (TMP)"))
        txtCoinCount = engine::Ref<engine::Text>(t->gameObject()->GetComponent<engine::Text>());
}

void CoinCountView::SetCoinCount(const std::string& text) {
    // The remembered text stays with the component across recycling. Writing to the label directly
    // would make this test skip a needed update.
    if (text == valueTemp) return;
    valueTemp = text;
    if (engine::Text* t = txtCoinCount.Get()) t->SetText(text);
}

void CoinCountView::SetCoinCount(const std::string& value, const std::string& extra) {
    // "50" with extra "x2" becomes "50", a line break and "x2" at 70% size; the combined text is
    // what gets compared.
    SetCoinCount(value + "\n<size=70%>" + extra + "</size>");
}

void CoinCountView::Float(engine::Vector3 position) {
    engine::Transform* t = transform();
    t->SetPosition(position);
    if (engine::Camera* camera = Researcher::MainCamera()) {
        // The rotation is copied once, so later camera turns aren't followed.
        t->SetRotation(camera->transform()->rotation());
        if (auto* canvas = gameObject()->GetComponentInChildren<engine::Canvas>(true))
            canvas->SetWorldCamera(camera);
    }
    // From y = 1.0 the object rises to y = 1.6.
    engine::DOMove(t, position + engine::Vector3(0.0f, RiseHeight, 0.0f), RiseTime)
        .SetTarget(this)
        .OnComplete([this] { AniTrigger("Recycle"); });
}

void CoinCountView::AniTrigger(const std::string& name) {
    if (name == "Recycle") Recycle();
}

void CoinCountView::Recycle() {
    ObjectPool::Instance().Recycle(gameObject(), true);
}
