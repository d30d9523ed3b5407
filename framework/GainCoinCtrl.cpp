/*
 * Flies pooled coins and money labels across the screen. The controller takes an object from the
 * pool, places it under the System canvas where needed and starts it; from then on tween callbacks
 * drive it. A scattered coin runs Spawn, then Collect, then Clear, each started by the end of the
 * move before, and Clear hands it back. A label has a single rise and is returned when that ends.
 * The callbacks hold Ref handles and test them, because the object may be gone by the time they
 * run.
 */
#include "framework/GainCoinCtrl.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AcNumMgr.h"
#include "framework/FxCoinProxy.h"
#include "framework/ObjectPool.h"
#include "framework/UIRootTwoD.h"
#include "framework/Util.h"

using namespace engine;

void GainCoinCtrl::Awake() {
    SingletonMonoBehavior<GainCoinCtrl>::Awake();
    ReadScreen();
}

// Both ShowFlyEffect forms call this before clamping, so a screen size changed since Awake is
// picked up.
void GainCoinCtrl::ReadScreen() {
    // The System canvas covers the screen with its lower-left corner at screen (0, 0), one world unit a
    // pixel.
    leftScreen = 0.0f;
    rightScreen = static_cast<float>(Application::screenWidth());
    // Despite the names, upScreen is the smaller y and downScreen the larger; Clamp passes them as
    // minimum and maximum in that order.
    upScreen = 0.0f;
    downScreen = static_cast<float>(Application::screenHeight());
}

Vector3 GainCoinCtrl::Clamp(Vector3 p) const {
    return {Mathf::Clamp(p.x, leftScreen, rightScreen), Mathf::Clamp(p.y, upScreen, downScreen), p.z};
}

GameObject* GainCoinCtrl::TakeFromPool(const std::string& name) {
    return ObjectPool::Instance().Get("Particle", name, false);
}

void GainCoinCtrl::ReturnToPool(const std::string& /*name*/, GameObject* go) {
    if (go != nullptr) ObjectPool::Instance().Recycle(go, false);
}

size_t GainCoinCtrl::FreeCount(const std::string& name) const {
    // Free instances are counted under the template name with "(Clone)" added, unlike
    // TakeFromPool, which asks by the bare name.
    return ObjectPool::Instance().FreeCount(name + "(Clone)");
}

// Returns null when the pool gives no object. Without a System canvas the coin stays under its
// present parent.
FxCoinProxy* GainCoinCtrl::Prepare() {
    GameObject* go = TakeCoin();
    if (go == nullptr) return nullptr;
    auto* fx = go->GetOrAddComponent<FxCoinProxy>();
    go->transform()->SetLocalScale(Vector3::one());
    if (UIRootTwoD* root = UIRootTwoD::Ensure()) {
        if (Transform* sys = root->systemCanvas.Get()) go->transform()->SetParent(sys, true);
    }
    return fx;
}

void GainCoinCtrl::ShowFlyEffect(Vector3 start, Vector3 final, int32_t count, float radius,
                                 const std::string& iconStr, float speed) {
    if (count <= 0) return;
    TweenService::Ensure();
    ReadScreen();
    // Ends outside the screen are pulled to its edge: on a 1080-wide screen, x = 1300 becomes
    // 1080.
    Vector3 s = Clamp(start), f = Clamp(final);
    for (int32_t i = 0; i < count; ++i) {
        FxCoinProxy* fx = Prepare();
        // One failed take ends the burst; coins already launched fly on.
        if (fx == nullptr) return;
        fx->Init(iconStr, speed);
        fx->Spawn(s, f, radius, 1.0f);
    }
}

void GainCoinCtrl::ShowFlyEffect(Vector3 start, Vector3 final, const std::string& iconStr, float speed) {
    TweenService::Ensure();
    ReadScreen();
    FxCoinProxy* fx = Prepare();
    if (fx == nullptr) return;
    fx->Init(iconStr, speed);
    // A single coin skips the scatter and goes straight to the target.
    fx->Collect(Clamp(start), Clamp(final), 1.0f);
}

void FxCoinProxy::Init(const std::string& _iconStr, float _speed) {
    if (!imgCoin) imgCoin = Ref<Image>(GetComponent<Image>());
    if (Image* img = imgCoin.Get()) {
        // A sprite that cannot be found is logged ("Sprite is null ") and the coin flies without one.
        Util::SetSprite(img, _iconStr);
    } else {
        Log::Warning("FxCoinProxy: the coin " + gameObject()->name() + " has no image for " + _iconStr);
    }
    speed = _speed;
    gameObject()->SetActive(true);
}

Tween FxCoinProxy::MoveTo(Vector3 end, float duration) {
    // The getter and setter go through a Ref, so a transform destroyed in flight reads as zero and
    // is no longer written to.
    Ref<Transform> r(transform());
    Tween t = Tweens::To([r] { return r ? r->position() : Vector3(); },
                         [r](const Vector3& v) {
                             if (Transform* p = r.Get()) p->SetPosition(v);
                         },
                         end, duration);
    t.SetTarget(transform());
    return t;
}

void FxCoinProxy::Spawn(Vector3 _spawnPos, Vector3 _targetPos, float _radius, float size) {
    transform()->SetPosition(_spawnPos);
    spawnPos = _spawnPos;
    targetPos = _targetPos;
    transform()->SetLocalScale(Vector3::one() * size);
    // With a radius of 0 this stays the scatter's end, so the move has no length and takes no
    // time.
    flyPos = spawnPos;
    if (_radius != 0.0f) {
        float angle = static_cast<float>(Random::RangeInclusive(0, 360));
        // A radius of 1.5 gives an upward offset of 150 pixels, which an angle of 90 degrees turns
        // to (-150, 0).
        flyPos =
            spawnPos + Quaternion::Euler(0.0f, 0.0f, angle) * Vector3(0.0f, _radius * kPixelsPerUnit, 0.0f);
    }
    if (tweener) tweener.Kill(false);
    // The factor 5 makes the scatter a fifth as fast as the flight: 150 pixels at speed 10 take
    // 150 x 5 / 1000 = 0.75 s. A speed of zero or less gives duration 0 instead of a division by
    // zero.
    float duration = PixelSpeed() > 0.0f ? Vector3::Distance(spawnPos, flyPos) * 5.0f / PixelSpeed() : 0.0f;
    Ref<FxCoinProxy> self(this);
    tweener = MoveTo(flyPos, duration).OnComplete([self] {
        if (FxCoinProxy* p = self.Get()) p->Collect();
    });
}

void FxCoinProxy::Collect(Vector3 _spawnPos, Vector3 _targetPos, float size) {
    transform()->SetPosition(_spawnPos);
    targetPos = _targetPos;
    transform()->SetLocalScale(Vector3::one() * size);
    Collect();
}

void FxCoinProxy::Collect() {
    if (tweener) tweener.Kill(false);
    // Measured from where the coin is now, not from spawnPos, because after a scatter it starts at
    // flyPos. 2500 pixels at speed 10 take 2.5 s.
    float duration =
        PixelSpeed() > 0.0f ? Vector3::Distance(transform()->position(), targetPos) / PixelSpeed() : 0.0f;
    Ref<FxCoinProxy> self(this);
    tweener = MoveTo(targetPos, duration).SetEase(Ease::Linear).OnComplete([self] {
        if (FxCoinProxy* p = self.Get()) p->Clear();
    });
}

void FxCoinProxy::Clear() {
    if (tweener) tweener.Kill(false);
    // The coin will be reused, so it must not carry the handle of a finished flight into its next
    // one.
    tweener.Reset();
    if (GainCoinCtrl::HasInstance()) {
        GainCoinCtrl::Instance().ReturnCoin(gameObject());
    } else {
        // With no controller left to take the coin back, it is only hidden.
        gameObject()->SetActive(false);
    }
}

void GainCoinCtrl::ShowFlyTxt(Vector3 position, double money) {
    FlyTxt("Gold Coin Amount", position, money, 3.0f, false);
}

void GainCoinCtrl::ShowFlyTxtUI(Vector3 position, double money) {
    // The rise is in pixels here, 0.7 x 100 = 70, while the label outside the UI rises 3 world
    // units.
    FlyTxt("Gold Coin Amount UI", position, money, 0.7f * FxCoinProxy::kPixelsPerUnit, true);
}

void GainCoinCtrl::FlyTxt(const char* name, Vector3 position, double money, float rise, bool inUi) {
    GameObject* go = TakeFromPool(name);
    if (go == nullptr) return;
    TweenService::Ensure();
    if (inUi) {
        if (UIRootTwoD* root = UIRootTwoD::Ensure()) {
            if (Transform* sys = root->systemCanvas.Get()) go->transform()->SetParent(sys, true);
        }
    }
    if (Text* text = go->GetComponentInChildren<Text>(true)) text->SetText(AcNumMgr::ACNum(money));
    go->transform()->SetPosition(position);
    // Shown only once text and position are set, so a reused label does not appear with its last
    // amount or place.
    go->SetActive(true);
    // A label reused mid-rise starts its own rise from its new place.
    Tweens::Kill(go->transform());
    Ref<GameObject> self(go);
    // The callback owns this copy, so it does not depend on how long the caller's pointer lives.
    std::string key = name;
    DOMoveY(go->transform(), position.y + rise, 0.7f).OnComplete([self, key] {
        GameObject* g = self.Get();
        if (g == nullptr) return;
        if (HasInstance()) {
            Instance().ReturnToPool(key, g);
        } else {
            g->SetActive(false);
        }
    });
}
