#pragma once
// Health bars that hang at a fixed height above a character of type T (any component) and show its share of
// health: `BloodBarImg` through an image's fill amount, `BloodBarRender` by shrinking a fill object from its
// right end. The status must live as long as the target (a character keeps its own). A bar whose target is
// gone clears itself.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "framework/CharStatus.h"

namespace Tarvik {

template <class T>
class BloodBar : public engine::Behaviour {
public:
    engine::Ref<T> target;
    const CharStatus* status = nullptr;
    float height = 1.0f;

    void SetData(T* _target, const CharStatus* _status, float _height) {
        target = engine::Ref<T>(_target);
        status = _status;
        height = _height;
        gameObject()->SetActive(true);
        Refresh();
    }
    // Lets go of the target and hides the bar until it is used again.
    void ClearData() {
        target.Reset();
        status = nullptr;
        gameObject()->SetActive(false);
    }

protected:
    virtual void Fill(float rate) = 0;
    void Update() override { Refresh(); }

private:
    void Refresh() {
        T* t = target.Get();
        if (t == nullptr || status == nullptr) {
            if (gameObject()->activeSelf()) ClearData();
            return;
        }
        transform()->SetPosition(t->transform()->position() + engine::Vector3(0.0f, height, 0.0f));
        Fill(engine::Mathf::Clamp01(status->healthRate()));
    }
};

template <class T>
class BloodBarImg : public BloodBar<T> {
public:
    engine::Ref<engine::Image> fillImage;

protected:
    void Fill(float rate) override {
        if (engine::Image* img = fillImage.Get()) img->SetFillAmount(rate);
    }
};

template <class T>
class BloodBarRender : public BloodBar<T> {
public:
    engine::Ref<engine::Transform> fill;  // the bar's coloured part, centred at full health
    float fullWidth = 1.0f;               // its width at full health, in its parent's units

protected:
    void Fill(float rate) override {
        engine::Transform* f = fill.Get();
        if (f == nullptr) return;
        engine::Vector3 s = f->localScale();
        f->SetLocalScale({rate, s.y, s.z});
        engine::Vector3 p = f->localPosition();
        f->SetLocalPosition({-(1.0f - rate) * fullWidth * 0.5f, p.y, p.z});
    }
};

}  // namespace Tarvik
