#pragma once
// One row of the upgrade window: icon, title, description, level, effect value and the buy button with its
// price, its "cannot pay" overlay ("btnUpgrade/unactive") and the maximum-level marker ("max"). A plain
// object over the row's scene object; the window creates the rows once and reuses them at every redraw.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "research/UpgradeInfo.h"

class UpgradeItemView {
public:
    using ClickCallback = std::function<void(UpgradeItemView*)>;

    explicit UpgradeItemView(engine::GameObject* row);
    ~UpgradeItemView();
    UpgradeItemView(const UpgradeItemView&) = delete;
    UpgradeItemView& operator=(const UpgradeItemView&) = delete;

    void SetData(UpgradeInfo* info);
    void SetClickCallback(ClickCallback callback) { m_ClickCallback = std::move(callback); }
    // Texts, icon, price and the buy button's state from the upgrade and the wallet. At the maximum level the
    // marker shows and the button takes no taps.
    void RefreshUI();
    // The buy button: the click sound, then one level when it can be paid.
    void OnUpgradeClick();
    void OnItemClick();

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    UpgradeInfo* m_UpgradeInfo = nullptr;
    engine::Ref<engine::Image> m_ImgIcon;
    engine::Ref<engine::Text> m_TxtName;
    engine::Ref<engine::Text> m_TxtLevel;
    engine::Ref<engine::Text> m_TxtTitle;
    engine::Ref<engine::Text> m_TxtDesc;
    engine::Ref<engine::Text> m_TxtValue;
    engine::Ref<engine::Button> m_BtnUpgrade;
    engine::Ref<engine::Text> m_TxtCost;
    engine::Ref<engine::GameObject> m_transUnactive;
    engine::Ref<engine::GameObject> m_transMax;
    ClickCallback m_ClickCallback;

private:
    engine::EventHandle upgradeHandle_;
};
