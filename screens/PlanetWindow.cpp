/*
 * Builds one entry per listed planet from a template and keeps the entries and the large preview
 * in step with PlanetMgr. Button presses go to PlanetInfo, which changes the state and broadcasts;
 * the window answers RefreshPlanetUI by redrawing all entries and RefreshPlanetView by changing
 * the preview picture. InitCtrl has to find the controls before InitMsg attaches to them. An
 * unlock takes a longer way round, through an advert callback that may arrive after the window has
 * gone.
 */
#include "screens/PlanetWindow.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "framework/GameObjectUtil.h"
#include "framework/GameStateMgr.h"
#include "framework/LanguageMgr.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/Util.h"
#include "screens/MyAdManager.h"
#include "screens/PlanetMgr.h"

using namespace engine;

namespace {

void Show(GameObject* go, bool shown) {
    if (go != nullptr) go->SetActive(shown);
}

void Play(SoundType sound) {
    Send::SendMsg(SendType::PlaySound, sound);
}

}  // namespace

// ---- Entry ----

PlanetUIView::PlanetUIView(GameObject* go, PlanetInfo* planet) : gameObject(go), info(planet) {
    // The picture and the preview button are two components of the same object, hence the same
    // path twice.
    imgIcon = Ref<Image>(Util::GetChildControl<Image>(go, "bg/icon"));
    btnPreView = Ref<Button>(Util::GetChildControl<Button>(go, "bg/icon"));
    transMask = TK::Util::GameObjectUtil::FindChild(go, "Mask");
    transSelected = TK::Util::GameObjectUtil::FindChild(go, "btnSelected");
    btnBuy = Ref<Button>(Util::GetChildControl<Button>(go, "btnBuy"));
    btnSelect = Ref<Button>(Util::GetChildControl<Button>(go, "btnSelect"));
    txtDesc = Ref<Text>(Util::GetChildControl<Text>(go, "Text"));
    if (Button* b = btnPreView.Get())
        previewHandle_ = b->onClick().AddListener([this] {
            Play(SoundType::Pop);
            info->TryPreView();
        });
    if (Button* b = btnSelect.Get())
        selectHandle_ = b->onClick().AddListener([this] {
            Play(SoundType::Pop);
            info->TrySelect();
        });
    if (Button* b = btnBuy.Get()) buyHandle_ = b->onClick().AddListener([this] { OnBuyClick(); });
}

// The listeners capture this entry by raw pointer, so they have to be removed before it goes; a
// later click would otherwise reach a destroyed object.
PlanetUIView::~PlanetUIView() {
    if (Button* b = btnPreView.Get()) b->onClick().RemoveListener(previewHandle_);
    if (Button* b = btnSelect.Get()) b->onClick().RemoveListener(selectHandle_);
    if (Button* b = btnBuy.Get()) b->onClick().RemoveListener(buyHandle_);
}

void PlanetUIView::OnBuyClick() {
    Play(SoundType::Ding);
    // Two presses make requests 1 and 2. When the advert of the first reports back, 1 no longer
    // equals buyRequest_ and nothing is unlocked.
    const int32_t request = ++buyRequest_;
    const PlanetType type = info->planetType;
    // The window reference is tested before buyRequest_, because that counter is read through the
    // entry, which the window owns. The planet is looked up again by type, and TrySelect follows
    // only a successful TryBuy since it refuses a locked planet.
    MyAdManager::ShowRewardAD(
        ADRewardType::PlanetUnlock,
        [this, request, type, window = Ref<PlanetWindow>(PlanetWindow::Instance())] {
            // The entries live as long as their window; an advert of an earlier press pays nothing.
            if (!window || request != buyRequest_) return;
            PlanetInfo* planet = PlanetMgr::Instance().GetInfo(type);
            if (planet->TryBuy()) planet->TrySelect();
        },
        nullptr);
}

// Derives all visibility from two facts, unlocked and chosen. A planet in state Success shows the
// mask and btnBuy, one in state Fail shows the mask alone, and an unlocked one shows either
// btnSelect or the selected mark, never both.
void PlanetUIView::RefreshView() {
    const PlanetMgr& mgr = PlanetMgr::Instance();
    const bool unlocked = info->IsUnlocked();
    const bool chosen = mgr.PlanetType() == info->planetType;
    if (info->refPlanet != nullptr) Util::SetSprite(imgIcon.Get(), info->refPlanet->Icon);
    Show(transMask.Get(), !unlocked);
    if (Button* b = btnBuy.Get())
        Show(b->gameObject(), info->UnLockItemResult() == UnLockItemResult::Success);
    if (Button* b = btnSelect.Get()) Show(b->gameObject(), unlocked && !chosen);
    Show(transSelected.Get(), unlocked && chosen);
    Util::SetText(txtDesc.Get(), std::string(RefEnumName(info->planetType)));
}

// ---- Window ----

void PlanetWindow::InitCtrl() {
    GameObject* root = gameObject();
    btnClose = Ref<Button>(Util::GetChildControl<Button>(root, "Root/btnClose"));
    imgPreview = Ref<Image>(Util::GetChildControl<Image>(root, "Root/Preview"));
    Transform* tpl = transform()->Find("Root/Scroll View/Viewport/Content/PlanetItem");
    // Without the template there is nothing to clone: the window stays usable with an empty list,
    // as the close button was found above.
    if (tpl == nullptr) {
        Log::Error("PlanetWindow: no Root/Scroll View/Viewport/Content/PlanetItem");
        return;
    }
    for (PlanetType type :
         {PlanetType::Earth, PlanetType::Jupiter, PlanetType::Saturn, PlanetType::EarthEnd}) {
        PlanetInfo* planet = PlanetMgr::Instance().GetInfo(type);
        // A planet missing from the table has no icon and cannot be unlocked, so it gets no entry.
        if (planet->refPlanet == nullptr) {
            Log::Warning("PlanetWindow: no planet row for " + std::string(RefEnumName(type)));
            continue;
        }
        GameObject* clone = Instantiate(tpl->gameObject(), tpl->parent());
        clone->SetName(std::string("PlanetItem_") + std::string(RefEnumName(type)));
        auto view = std::make_unique<PlanetUIView>(clone, planet);
        // A lookup pointer without ownership; itemProxyList owns the view and keeps it alive.
        DicProxy[type] = view.get();
        itemProxyList.push_back(std::move(view));
    }
    // The template is hidden once the clones are made, so it does not appear as an extra entry.
    tpl->gameObject()->SetActive(false);
}

void PlanetWindow::RefreshView() {
    for (const auto& view : itemProxyList)
        view->RefreshView();
}

void PlanetWindow::ShowPreview(PlanetType type) {
    shown = type;
    const PlanetInfo* planet = PlanetMgr::Instance().GetInfo(type);
    if (planet->refPlanet != nullptr) Util::SetSprite(imgPreview.Get(), planet->refPlanet->Icon);
}

// Reopening puts the preview back on the chosen planet, dropping a locked one previewed earlier.
void PlanetWindow::OnPreOpen() {
    RefreshView();
    ShowPreview(PlanetMgr::Instance().PlanetType());
}

void PlanetWindow::InitMsg() {
    // The listener holds a Ref instead of a raw pointer and checks it at each click, so a click
    // after the window is destroyed does nothing.
    Ref<PlanetWindow> self(this);
    if (Button* b = btnClose.Get())
        closeHandle_ = b->onClick().AddListener([self] {
            if (PlanetWindow* w = self.Get()) w->OnCloseClick();
        });
    Send::RegisterMsg(SendType::RefreshPlanetUI, BroadcastCallBack(this, &PlanetWindow::OnRefreshPlanetUI));
    Send::RegisterMsg(SendType::RefreshPlanetView,
                      BroadcastCallBack(this, &PlanetWindow::OnRefreshPlanetView));
}

// Mirrors InitMsg: the same message and method pairs must be named here, so a registration added
// there needs its counterpart.
void PlanetWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
    Send::UnregisterMsg(SendType::RefreshPlanetUI, BroadcastCallBack(this, &PlanetWindow::OnRefreshPlanetUI));
    Send::UnregisterMsg(SendType::RefreshPlanetView,
                        BroadcastCallBack(this, &PlanetWindow::OnRefreshPlanetView));
}

void PlanetWindow::OnRefreshPlanetUI(const MsgArgs&) {
    RefreshView();
}

void PlanetWindow::OnRefreshPlanetView(const MsgArgs& args) {
    if (args.empty()) return;
    // An argument of another type is ignored and the preview stays as it was.
    if (auto type = args[0].TryGet<PlanetType>()) ShowPreview(*type);
}

void PlanetWindow::OnCloseClick() {
    Play(SoundType::Pop);
    GameStateMgr::Instance().SwitchState(GameState::Main);
}
