#pragma once
// The money panel over the ore lift: the coins waiting on the platform and the collect button, which opens
// the advert-reward window's ore sale (fivefold after an advert, or the plain amount). Template: the panel
// object with "Canvas/money" (text) and "Canvas/btnCollect" (button).
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MeteoritesCUI {
public:
    explicit MeteoritesCUI(engine::GameObject* panel);
    ~MeteoritesCUI();
    MeteoritesCUI(const MeteoritesCUI&) = delete;
    MeteoritesCUI& operator=(const MeteoritesCUI&) = delete;

    // The waiting ore money, as the number formatter writes it.
    void RefreshView();
    void SetActive(bool active);
    bool IsActive() const;
    void OnBtnCollectClick();

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Text> txtMoney;
    engine::Ref<engine::Button> btnCollect;

private:
    engine::EventHandle collectHandle_;
};
