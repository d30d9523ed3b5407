/*
 * Connects an already created panel object to the mine's ore money. The constructor looks up the
 * text and the button once, and the other methods work through those stored references, skipping
 * whichever is empty. RefreshView reads the amount only when called, since nothing here subscribes
 * to money changes, so the owner has to call it. A click pays nothing itself: it plays a sound and
 * opens the ore sale.
 */
#include "construction/MeteoritesCUI.h"

#include "construction/MeteoriteMgr.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "framework/AcNumMgr.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "screens/AdsWindow.h"

MeteoritesCUI::MeteoritesCUI(engine::GameObject* panel) {
    // Without a panel (no institute, logged by the pool) the money is simply not shown.
    if (panel == nullptr) return;
    gameObject = engine::Ref<engine::GameObject>(panel);
    transform = engine::Ref<engine::Transform>(panel->transform());
    if (engine::Transform* t = panel->transform()->Find("Canvas/money"))
        txtMoney = engine::Ref<engine::Text>(t->gameObject()->GetComponent<engine::Text>());
    if (engine::Transform* t = panel->transform()->Find("Canvas/btnCollect"))
        btnCollect = engine::Ref<engine::Button>(t->gameObject()->GetComponent<engine::Button>());
    if (!txtMoney || !btnCollect)
        engine::Log::Warning("MeteoritesCUI: " + panel->name() + " lacks Canvas/money or Canvas/btnCollect");
    // The camera's rotation is copied once, so a camera that turns later is not followed.
    if (engine::Camera* camera = engine::Camera::main())
        panel->transform()->SetRotation(camera->transform()->rotation());
    // The listener captures the raw this pointer, so it must not outlive this object; the
    // destructor removes it through collectHandle_.
    if (engine::Button* b = btnCollect.Get())
        collectHandle_ = b->onClick().AddListener([this] { OnBtnCollectClick(); });
}

MeteoritesCUI::~MeteoritesCUI() {
    collectHandle_.Remove();
}

void MeteoritesCUI::RefreshView() {
    if (engine::Text* text = txtMoney.Get())
        text->SetText(AcNumMgr::ACNum(MeteoriteMgr::Instance().GetOreMoney(), AcNumCdt::Auto, 3));
}

void MeteoritesCUI::SetActive(bool active) {
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(active);
}

bool MeteoritesCUI::IsActive() const {
    const engine::GameObject* go = gameObject.Get();
    return go != nullptr && go->activeSelf();
}

void MeteoritesCUI::OnBtnCollectClick() {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    // The window pays through the mine with the multiplier the player chose.
    AdsWindow::OpenWindow(ADRewardType::OreSale, nullptr);
}
