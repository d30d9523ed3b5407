/*
 * Runs the main screen: it turns game state into shown or hidden buttons, badges and progress, and
 * turns presses into windows, camera moves and tutorial steps. `InitCtrl` looks up the children
 * and creates the panels and proxies that later methods use unchecked, so it has to come first;
 * `InitMsg` and `ClearMsg` connect and disconnect buttons and messages as a pair. Many messages
 * end in `RefreshView` or a narrower refresh, which asks the managers anew instead of keeping
 * copies. The flag `isLookMeteorite` chooses between the buttons of the world view and those of
 * the meteorite view.
 */
#include "screens/MainWindow.h"

#include <string>
#include <utility>

#include "construction/BuildingInfo.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/NewWorldWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Input.h"
#include "framework/GameStateMgr.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/TutorialMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "research/CollectionWindow.h"
#include "research/RefGiftCollection.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearcherMgr.h"
#include "research/UpgradeMgr.h"
#include "screens/RefFighter.h"
#include "screens/SignMgr.h"

using namespace engine;

namespace {

// A missing child is logged and comes back as null; `ChildObject` and `Part` pass that on as null
// or an empty `Ref`, so callers test a control before using it.
Transform* Find(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) Log::Error(std::string("MainWindow: no child ") + path);
    return t;
}

GameObject* ChildObject(Transform* root, const char* path) {
    Transform* t = Find(root, path);
    return t != nullptr ? t->gameObject() : nullptr;
}

template <class T>
Ref<T> Part(Transform* root, const char* path) {
    GameObject* go = ChildObject(root, path);
    return Ref<T>(go != nullptr ? go->GetComponent<T>() : nullptr);
}

// The reveal of a button, or of its layout slot when the button sits in the feature list.
MainWindow::Reveal RevealOf(Button* button, bool bySlot) {
    // No button gives an empty reveal, which `ShowReveal` skips.
    if (button == nullptr) return nullptr;
    GameObject* go = button->gameObject();
    // A button in the feature list hands over its parent as the root, so for "BtnMap" that is
    // "BtnMap_Slot" and the slot goes with the button; other buttons are their own root.
    GameObject* root =
        bySlot && go->transform()->parent() != nullptr ? go->transform()->parent()->gameObject() : go;
    return std::make_unique<TK::Util::BaseRevealObj>(go, root);
}

void ShowReveal(const MainWindow::Reveal& r, bool shown) {
    if (r) r->SetActive(shown);
}

void SetShown(GameObject* go, bool shown) {
    Tarvik::Util::SetActiveExpend(go, shown);
}

void PlaySound(SoundType sound) {
    Send::SendMsg(SendType::PlaySound, sound);
}

// Windows of features that are not in the game yet log and do nothing (the window manager says so).
void Open(const char* window, const ArgList* args = nullptr) {
    WindowMgr::Instance().OpenWindow(window, args);
}

TutorialCtrl& Tutorial() {
    return TutorialMgr::Instance().tutorialCtrl;
}

}  // namespace

void MainWindow::InitCtrl() {
    Transform* root = transform();
    imgCtrl = Part<Image>(root, "Root/imgCtrl");
    EventTrigger* trigger =
        imgCtrl ? Util::AddMissingComponent<EventTrigger>(imgCtrl->gameObject()) : nullptr;
    // Stays empty when the image is missing, which is why `InitMsg` and `ClearMsg` test it.
    if (trigger != nullptr)
        baseEventTriggerSend = std::make_unique<TK::Util::BasePassEventTriggerSend>(trigger);

    btnFac = Part<Button>(root, "Root/Button/BtnFac");
    broFac = RevealOf(btnFac.Get(), false);
    FacNew = Ref<GameObject>(ChildObject(root, "Root/Button/BtnFac/New"));
    btnSS = Part<Button>(root, "Root/Button/BtnCar");
    broSS = RevealOf(btnSS.Get(), false);
    SSNew = Ref<GameObject>(ChildObject(root, "Root/Button/BtnCar/New"));

    // Both proxies are created even if a child is missing, since `OnPreOpen` and `OnClose` call
    // them without a check. The space at the end of "BtnWorker " belongs to the path; without it a
    // different name is looked up.
    rewardTimeProxy = std::make_unique<RewardTimePanelProxy>(
        ChildObject(root, "Root/ADRewardTime"), ChildObject(root, "Root/Meteorite Button/BtnWorker "));
    flyRewardProxy = std::make_unique<FlyRewardProxy>(ChildObject(root, "Root/FlyReward"));

    btnSatellite = Part<Button>(root, "Root/GoldItem/GoldItem");
    imgSatellite = Part<Image>(root, "Root/GoldItem/GoldItem");
    txtSatellite = Part<Text>(root, "Root/GoldItem/GoldItem/Text");
    // The visitor tip stays hidden until a `ShowTip` message fills it; before that it has neither
    // a picture nor an action from this class.
    if (btnSatellite) btnSatellite->gameObject()->SetActive(false);
    btnSpin = Part<Button>(root, "Root/GoldItem/LuckySpin");
    btnPlanet = Part<Button>(root, "Root/Button/BtnPlanet");
    broPlanet = RevealOf(btnPlanet.Get(), false);
    btnMap = Part<Button>(root, "Root/Button/Btn List/BtnMap_Slot/BtnMap");
    broMap = RevealOf(btnMap.Get(), true);
    btnCollection = Part<Button>(root, "Root/Button/Btn List/BtnBook_Slot/BtnBook");
    broCollection = RevealOf(btnCollection.Get(), true);
    transCollectionTip = Ref<GameObject>(ChildObject(root, "Root/Button/Btn List/BtnBook_Slot/New"));
    // Remembered before any tween has touched the button, as the size that the press feedback
    // starts from and returns to.
    if (btnCollection) collectionButtonBaseScale = btnCollection->transform()->localScale();
    btnMeteorite = Part<Button>(root, "Root/Button/Btn List/BtnMeteorites_Slot/BtnMeteorites");
    broMeteorite = RevealOf(btnMeteorite.Get(), true);
    transMeteoriteTip =
        Ref<GameObject>(ChildObject(root, "Root/Button/Btn List/BtnMeteorites_Slot/BtnMeteorites/New"));
    btnUpgrade = Part<Button>(root, "Root/Button/Btn List/BtnUpgrade_Slot/BtnUpgrade");
    broUpgrade = RevealOf(btnUpgrade.Get(), true);
    UpgradeNew = Ref<GameObject>(ChildObject(root, "Root/Button/Btn List/BtnUpgrade_Slot/BtnUpgrade/New"));

    researchPanel = std::make_unique<ResearchPanel>(ChildObject(root, "Root/Meteorite Button/Research"));
    btnUpgradeMeteorite = Part<Button>(root, "Root/Meteorite Button/BtnMeteorites");
    broUpgradeMeteorite = RevealOf(btnUpgradeMeteorite.Get(), false);
    transbtnUpMetTip = Ref<GameObject>(ChildObject(root, "Root/Meteorite Button/BtnMeteorites/New"));
    meteoriteBuildPanelFirst =
        std::make_unique<MeteoriteBuildPanel>(ChildObject(root, "Root/Institute build"));
    meteoriteBuildPanelExtend = std::make_unique<MeteoriteBuildPanel>(ChildObject(root, "Root/Expand build"));

    btnSet = Part<Button>(root, "Root/Setting");
    imgWorld = Part<Image>(root, "Root/World Progress/Wold");
    imgFillWorld = Part<Image>(root, "Root/World Progress/Image");
    // Set here in code so that the fraction passed to `SetFillAmount` in `RefreshWorldProgress`
    // works as a progress bar.
    if (Image* fill = imgFillWorld.Get()) fill->type = ImageType::Filled;
    txtFillWorld = Part<Text>(root, "Root/World Progress/Text");
    btnReward = Part<Button>(root, "Root/GoldItem/Rewards");
    broReward = RevealOf(btnReward.Get(), false);
}

// An opening starts in the world view. The flag has to be cleared before `RefreshView`, which
// chooses the buttons by it.
void MainWindow::OnPreOpen() {
    isLookMeteorite = false;
    rewardTimeProxy->SetData();
    flyRewardProxy->SetData();
    RefreshView();
    RefreshDailyView();
}

// Connects a button and records the connection, so that `ClearMsg` can undo them all in one loop.
// A missing button is skipped, and the `Ref` lets `ClearMsg` pass over one destroyed in the
// meantime.
void MainWindow::AddButton(Button* button, std::function<void()> action) {
    if (button == nullptr) return;
    connections_.push_back({Ref<Button>(button), button->onClick().AddListener(std::move(action))});
}

void MainWindow::InitMsg() {
    if (baseEventTriggerSend) baseEventTriggerSend->InitMsg();
    AddButton(btnFac.Get(), [this] { OnBtnFacClick(); });
    AddButton(btnSS.Get(), [this] { OnBtnSSClick(); });
    AddButton(btnSet.Get(), [] {
        PlaySound(SoundType::Do);
        Open("SettingWindow");
    });
    AddButton(btnPlanet.Get(), [] {
        PlaySound(SoundType::Do);
        GameStateMgr::Instance().SwitchState(GameState::Planet);
    });
    AddButton(btnSpin.Get(), [] {
        PlaySound(SoundType::Pop);
        Open("SpinWindow");
    });
    AddButton(btnMap.Get(), [] {
        PlaySound(SoundType::Do);
        WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    });
    AddButton(btnCollection.Get(), [] {
        PlaySound(SoundType::Do);
        CollectionWindow::OpenThis();
    });
    AddButton(btnUpgrade.Get(), [] {
        PlaySound(SoundType::Do);
        Open("UpgradeWindow");
    });
    AddButton(btnReward.Get(), [] {
        PlaySound(SoundType::Pop);
        Open("SignWindow");
    });
    AddButton(btnSatellite.Get(), [this] { OnBtnSatelliteClick(); });
    AddButton(btnMeteorite.Get(), [this] { OnBtnMeteoriteClick(); });
    // The sound is played here and not in the handler, because `OnBtnMeteoriteClick` calls that
    // handler too and has already played it.
    AddButton(btnUpgradeMeteorite.Get(), [this] {
        PlaySound(SoundType::Do);
        OnBtnUpgradeMeteoriteClick();
    });
    researchPanel->InitMsg();

    // Binds each handler to this object, the same key by which `UnregisterAll` drops them together
    // in `ClearMsg`. A new registration made through it therefore needs no matching line there.
    auto on = [this](SendType kind, void (MainWindow::*handler)(const MsgArgs&)) {
        Send::RegisterMsg(kind, BroadcastCallBack(this, handler));
    };
    on(SendType::ADRewardShow, &MainWindow::OnADRewardShow);
    on(SendType::RefreshMainNew, &MainWindow::OnRefreshMainNew);
    on(SendType::BuildTaskFinish, &MainWindow::OnRefreshView);
    on(SendType::RefreshBuildProgress, &MainWindow::OnRefreshBuildProgress);
    on(SendType::ShowTip, &MainWindow::OnShowTip);
    on(SendType::HideTip, &MainWindow::OnHideTip);
    on(SendType::CoinChange, &MainWindow::OnCoinChange);
    on(SendType::RefreshResearcherCount, &MainWindow::OnRefreshResearcherCount);
    on(SendType::RefreshCollection, &MainWindow::OnRefreshView);
    on(SendType::RefreshLookMeteoriteView, &MainWindow::OnRefreshLookMeteoriteView);
    on(SendType::FirshShowMeteorite, &MainWindow::OnFirshShowMeteorite);
    on(SendType::MeteoriteLiftWaitCollect, &MainWindow::OnRefreshView);
    on(SendType::RefreshMeteoriteResearch, &MainWindow::OnRefreshView);
    on(SendType::BuildMeteorite, &MainWindow::OnRefreshView);
    on(SendType::RefreshDaily, &MainWindow::OnRefreshDaily);
}

void MainWindow::ClearMsg() {
    if (baseEventTriggerSend) baseEventTriggerSend->ClearMsg();
    for (Connection& c : connections_) {
        if (Button* b = c.button.Get()) b->onClick().RemoveListener(c.handle);
    }
    // Emptied so that the next `InitMsg` starts a fresh list and no old handle is removed a second
    // time.
    connections_.clear();
    researchPanel->ClearMsg();
    Send::UnregisterAll(this);
}

void MainWindow::OnClose() {
    BaseWindow::OnClose();
    rewardTimeProxy->ClearData();
    flyRewardProxy->ClearData();
    // A tween killed halfway leaves the button at an in-between size, so the remembered scale is
    // put back below once the tween is gone.
    if (collectionScaleTweener) collectionScaleTweener.Kill();
    collectionScaleTweener.Reset();
    if (btnCollection) btnCollection->transform()->SetLocalScale(collectionButtonBaseScale);
}

// ---- Buttons ----

void MainWindow::OnBtnFacClick() {
    PlaySound(SoundType::Do);
    Tutorial().CheckFeatureNext(BaseTutorialState::BuildFacilityMain);
    Open("FacilityWindow");
}

void MainWindow::OnBtnSSClick() {
    PlaySound(SoundType::Do);
    Tutorial().CheckFeatureNext(BaseTutorialState::BuildBuildingMain);
    Open("SSWindow");
}

void MainWindow::OnBtnSatelliteClick() {
    PlaySound(SoundType::Pop);
    // Hidden before the callback runs, so one tip takes one press; the next `ShowTip` message
    // brings the button back with a new callback.
    if (btnSatellite) btnSatellite->gameObject()->SetActive(false);
    if (acFigherClickCallBack) acFigherClickCallBack();
}

void MainWindow::OnBtnMeteoriteClick() {
    PlaySound(SoundType::Do);
    Tutorial().HideAll();
    MeteoriteMgr& mine = MeteoriteMgr::Instance();
    const Vector3 position = mine.objMeteorite ? mine.objMeteorite->transform()->position() : Vector3();
    Send::SendMsg(SendType::MoveCameraLook, position, std::string("MoveMeteorite"));
    // When the mine can be built, the same press also opens the matching build panel, as if the
    // upgrade button had been pressed.
    if (mine.CanBuild()) OnBtnUpgradeMeteoriteClick();
}

void MainWindow::OnBtnUpgradeMeteoriteClick() {
    // The state's number picks the panel: 1 opens the first build, 2 to 7 the extension, so state
    // 4 opens `meteoriteBuildPanelExtend`. With 0 or anything above 7 the press does nothing.
    const int32_t state = static_cast<int32_t>(MeteoriteMgr::Instance().State());
    if (state == 1) {
        meteoriteBuildPanelFirst->SetActive(true);
    } else if (state >= 2 && state <= 7) {
        meteoriteBuildPanelExtend->SetActive(true);
    }
}

// ---- Views ----

void MainWindow::RefreshNew() {
    // Without a current world both build badges go off; the upgrade badge does not depend on the
    // world.
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    SetShown(FacNew.Get(), world != nullptr && world->facilityInfo->CanBuild());
    SetShown(SSNew.Get(), world != nullptr && world->buildingInfo->CanBuild());
    SetShown(UpgradeNew.Get(), UpgradeMgr::Instance().CanUpgrade());
}

void MainWindow::RefreshWorldProgress() {
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    const BuildingInfo* buildings = world != nullptr ? world->buildingInfo.get() : nullptr;
    // Also guards the use of `buildings` below: with no world it stays false, and the progress is
    // 0 without touching the null pointer.
    bool anyPart = false;
    if (buildings != nullptr) {
        // Meteorite parts don't count, so a world that lists nothing else still shows 0%.
        for (const BuildingItemData* part : buildings->BuildingItemDataList)
            anyPart = anyPart || !part->IsMeteorite();
    }
    // A world without ordinary parts shows nothing done rather than a finished bar.
    const float p = anyPart ? buildings->GetBuildProgress() : 0.0f;
    if (Image* fill = imgFillWorld.Get()) fill->SetFillAmount(p);
    if (Text* t = txtFillWorld.Get()) t->SetText(ProgressText(p));
}

// Cuts the fraction off instead of rounding: 0.456 gives "45%" and 0.999 gives "99%", so "100%"
// does not appear while a part is still noticeably undone.
std::string MainWindow::ProgressText(float progress) {
    return std::to_string(static_cast<int32_t>(progress * 100.0f)) + "%";
}

// Sets the two meteorite badges apart from `RefreshView`, so that a coin change can update them
// without a full pass. The badge in the world view also lights when research is in the `GetMoney`
// state; the one on the upgrade button lights only for a possible build.
void MainWindow::RefreshMeteoriteBadges() {
    const MeteoriteMgr& mine = MeteoriteMgr::Instance();
    const bool canBuild = mine.CanBuild();
    SetShown(transMeteoriteTip.Get(), mine.ResearchState() == MeteoriteResearchState::GetMoney || canBuild);
    SetShown(transbtnUpMetTip.Get(), canBuild);
}

// Works out the screen from the managers and `isLookMeteorite`, carrying nothing over from the
// previous pass, so messages may call it as often as they like. `L` is short for that flag:
// features marked `!L` belong to the world view, those marked `L` to the meteorite view.
void MainWindow::RefreshView() {
    const bool L = isLookMeteorite;
    RefreshNew();
    FactoryMgr& worlds = FactoryMgr::Instance();
    // The picture is that of the following world: in world 1 the factory ID is looked up for world
    // 2.
    Util::SetSprite(imgWorld.Get(),
                    "Space_" + std::to_string(FactoryMgr::GetFactoryIDFromWorldID(worlds.GetWorldID() + 1)));
    RefreshWorldProgress();

    const ResearchDialogueMgr& dialogue = ResearchDialogueMgr::Instance();
    const bool collection = !L && dialogue.GetCollectedGiftCount() > 0;
    ShowReveal(broCollection, collection);
    bool anyNew = false;
    // The badge is worked out only while the collection button is shown, and the search stops at
    // the first new gift, since one is enough to light it.
    if (collection) {
        for (const RefGiftCollection* gift : RefGiftCollection::GetOrderedList()) {
            if (dialogue.IsGiftNew(gift->GiftId)) {
                anyNew = true;
                break;
            }
        }
    }
    SetShown(transCollectionTip.Get(), anyNew);

    const FactoryInfo* world = worlds.curFactoryInfo;
    const BuildingInfo* buildings = world != nullptr ? world->buildingInfo.get() : nullptr;
    // Answers false when there is no world, so features that wait for a building stay hidden.
    auto built = [buildings](BuildingType type, bool infrastructure) {
        return buildings != nullptr && buildings->IsBuildingTypeUnlockAll(type, infrastructure);
    };
    ShowReveal(broMap, !L && buildings != nullptr && buildings->IsUnlockAll());

    // World 1 opens its features step by step: the spin waits for `RestRoom_1`, the planet button
    // for `WorkRoom` and upgrades for a first researcher. In other worlds these conditions fall
    // away. Unlike its neighbours, the spin button does not look at `L` and is shown in both
    // views.
    const bool spin = worlds.GetWorldID() == 1 ? built(BuildingType::RestRoom_1, false) : true;
    if (worlds.GetWorldID() == 1) {
        ShowReveal(broPlanet, !L && built(BuildingType::WorkRoom, false));
        ShowReveal(broUpgrade, !L && ResearcherMgr::Instance().HaveResearcher());
    } else {
        ShowReveal(broPlanet, !L);
        ShowReveal(broUpgrade, !L);
    }
    if (btnSpin) SetShown(btnSpin->gameObject(), spin);

    const TutorialCtrl& tutorial = Tutorial();
    // While the tutorial is in its feature phase, each build button waits for its own step; the
    // facility button also needs the `Cloister` infrastructure. Afterwards only the view decides.
    if (tutorial.IsInFeature()) {
        ShowReveal(broSS, !L && tutorial.IsFeaturesOpen(BaseTutorialState::BuildBuildingMain));
        ShowReveal(broFac, !L && tutorial.IsFeaturesOpen(BaseTutorialState::BuildFacilityMain) &&
                               built(BuildingType::Cloister, true));
    } else {
        ShowReveal(broSS, !L);
        ShowReveal(broFac, !L);
    }

    // A refresh in the world view closes both build panels. In the meteorite view they are left
    // alone, so a message that arrives there does not shut a panel the player has open.
    if (!L) {
        meteoriteBuildPanelFirst->SetActive(false);
        meteoriteBuildPanelExtend->SetActive(false);
    }

    const MeteoriteMgr& mine = MeteoriteMgr::Instance();
    const int32_t s = static_cast<int32_t>(mine.State());
    const bool researchShown = L && s > 1;
    // `SetActive` is called only when the visibility changes; otherwise the panel is asked to
    // refresh in place. The panel needs a state above 1, so at state 1 the meteorite view offers
    // the build but no research.
    if (researchPanel->IsActive() != researchShown) {
        researchPanel->SetActive(researchShown);
    } else {
        researchPanel->RefreshView();
    }
    RefreshMeteoriteBadges();
    ShowReveal(broMeteorite, !L && s > 0);
    // The range is the one `OnBtnUpgradeMeteoriteClick` handles, so the button is not shown in a
    // state where pressing it would do nothing.
    ShowReveal(broUpgradeMeteorite, L && s >= 1 && s <= 7);
}

void MainWindow::RefreshDailyView() {
    const SignMgr& sign = SignMgr::Instance();
    // The reward button disappears for good reasons of two kinds: signing in is not available, or
    // everything has been signed. While it is there, its animation runs only if today's reward can
    // still be signed for.
    ShowReveal(broReward, sign.CanUse() && !sign.AllSign());
    if (broReward) broReward->EnableStaticAnim(sign.NowDayCanSign());
}

Vector3 MainWindow::GetCollectionButtonPosition() const {
    // Without the button the answer is the default vector, not an error, so a caller can't tell
    // the two apart.
    return btnCollection ? btnCollection->transform()->position() : Vector3();
}

// Swells the button to 1.12 times its normal size in 0.12 s and lets it shrink back in 0.16 s,
// 0.28 s in all.
void MainWindow::PlayCollectionButtonScaleFeedback() {
    Button* button = btnCollection.Get();
    if (button == nullptr) return;
    TweenService::Ensure();
    // A call during a running feedback restarts it. The old tween has to be killed and the scale
    // reset first, or two sequences would pull at the same button and the new one would start from
    // a swollen size.
    if (collectionScaleTweener) collectionScaleTweener.Kill();
    Transform* t = button->transform();
    t->SetLocalScale(collectionButtonBaseScale);
    collectionScaleTweener = Tweens::NewSequence();
    collectionScaleTweener.Append(
        DOScale(t, collectionButtonBaseScale * 1.12f, 0.12f).SetEase(Ease::OutQuad));
    collectionScaleTweener.Append(DOScale(t, collectionButtonBaseScale, 0.16f).SetEase(Ease::InOutQuad));
}

// ---- Per frame ----

void MainWindow::Update() {
    if (hasOpen) OnUpdate(Time::deltaTime());
}

void MainWindow::OnUpdate(float dt) {
    const TutorialCtrl& tutorial = Tutorial();
    // The timed reward offer gets frame time only outside the tutorial's feature phase, so it
    // stands still while features are being taught.
    if (!tutorial.IsInFeature()) {
        rewardTimeProxy->Update(dt);
        return;
    }
    if (tutorial.GetCurFeatureType() != BaseTutorialState::DragWin) return;
    // In the `DragWin` step the player gets `maxDragWin` seconds before a press counts. The frame
    // that reaches the limit only adds its time, so a press is first noticed on the frame after
    // it, and earlier presses are not remembered.
    if (curDragWin < maxDragWin) {
        curDragWin += dt;
    } else if (Input::GetMouseButtonDown(0)) {
        Tutorial().CheckFeatureNext(BaseTutorialState::DragWin);
    }
}

// ---- Messages ----

void MainWindow::OnADRewardShow(const MsgArgs& args) {
    // Passes the advert's type on under a second message kind; if the argument can't be read,
    // nothing is sent.
    auto type = Send::Read<ADRewardType>(args, 0, SendType::ADRewardShow);
    if (type) Send::SendMsg(SendType::ADRewardShowBtn, *type);
}

void MainWindow::OnRefreshMainNew(const MsgArgs& /*args*/) {
    RefreshNew();
}

void MainWindow::OnRefreshView(const MsgArgs& /*args*/) {
    RefreshView();
}

void MainWindow::OnRefreshBuildProgress(const MsgArgs& /*args*/) {
    RefreshWorldProgress();
}

void MainWindow::OnShowTip(const MsgArgs& args) {
    auto type = Send::Read<FighterType>(args, 0, SendType::ShowTip);
    if (!type) return;
    const RefFighter* row = RefFighter::GetRef(*type);
    if (row == nullptr) {
        Log::Error("MainWindow: no visitor row for " + std::string(EnumName(*type)) + "; no tip");
        // An earlier visitor's tip may still be showing, so it is taken down instead of being left
        // to stand for this one.
        OnHideTip(args);
        return;
    }
    Util::SetSprite(imgSatellite.Get(), row->MainIcon);
    Util::SetText(txtSatellite.Get(), row->BtnDesc);
    if (btnSatellite) btnSatellite->gameObject()->SetActive(true);
    const FighterType fighter = *type;
    // The kind is captured by value because the callback runs later, at the press, when this
    // message's arguments are gone. A newer tip replaces the callback, so the press opens the
    // window for the visitor shown last.
    acFigherClickCallBack = [fighter] {
        const ArgList args{Arg(fighter)};
        Open("GoldItemWindow", &args);
    };
}

void MainWindow::OnHideTip(const MsgArgs& /*args*/) {
    // Only the button goes; the callback stays set but can't be reached by a press until another
    // tip replaces it.
    if (btnSatellite) btnSatellite->gameObject()->SetActive(false);
}

void MainWindow::OnCoinChange(const MsgArgs& /*args*/) {
    // Refreshes just the parts listed here, the build and upgrade badges and both build panels,
    // and leaves out the buttons' visibility that `RefreshView` would work through.
    RefreshNew();
    meteoriteBuildPanelFirst->RefreshView();
    meteoriteBuildPanelExtend->RefreshView();
    RefreshMeteoriteBadges();
}

void MainWindow::OnRefreshResearcherCount(const MsgArgs& /*args*/) {
    RefreshNew();
    RefreshView();
}

void MainWindow::OnRefreshLookMeteoriteView(const MsgArgs& args) {
    auto look = Send::Read<bool>(args, 0, SendType::RefreshLookMeteoriteView);
    // A message that repeats the present view is dropped, which spares a full refresh.
    if (!look || *look == isLookMeteorite) return;
    isLookMeteorite = *look;
    RefreshView();
}

void MainWindow::OnFirshShowMeteorite(const MsgArgs& /*args*/) {
    // The refresh comes first so that the meteorite button has been revealed by the time the
    // tutorial is pointed at it and its position is read.
    RefreshView();
    if (Button* b = btnMeteorite.Get()) Tutorial().SetUI(b->transform(), b->transform()->position());
}

void MainWindow::OnRefreshDaily(const MsgArgs& /*args*/) {
    RefreshDailyView();
}
