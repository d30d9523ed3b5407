#include "construction/FacilityItemView.h"

#include "construction/CurrencyMgr.h"
#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FacilityWindow.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Log.h"
#include "framework/RefEnum.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/TutorialMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/ADRewardType.h"
#include "screens/AdsWindow.h"
#include "screens/KVMsgTipWindow.h"

using namespace engine;

namespace {

GameObject* ChildObject(GameObject* root, const char* path) {
    Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    if (t == nullptr) {
        Log::Error(std::string("FacilityItemView: no child ") + path);
        return nullptr;
    }
    return t->gameObject();
}

bool CanPay(float price) {
    return price == 0.0f || price <= CurrencyMgr::Instance().Coin();
}

}  // namespace

Event<::FacilityData*>& FacilityItemView::VisibleNewPresented() {
    static Event<::FacilityData*> event;
    return event;
}

FacilityItemView::~FacilityItemView() {
    if (btnBuildView)
        if (Button* b = btnBuildView->btn.Get()) b->onClick().RemoveListener(buildHandle_);
    if (btnUpgradeView)
        if (Button* b = btnUpgradeView->btn.Get()) b->onClick().RemoveListener(upgradeHandle_);
}

void FacilityItemView::CollectViews() {
    Tarvik::BaseVH::CollectViews();
    GameObject* go = root ? root->gameObject() : nullptr;
    if (go == nullptr) return;
    imgIcon = Ref<Image>(Util::GetChildControl<Image>(go, "Icon"));
    txtTittle = Ref<Text>(Util::GetChildControl<Text>(go, "title"));
    txtContent = Ref<Text>(Util::GetChildControl<Text>(go, "Content"));
    txtLv = Ref<Text>(Util::GetChildControl<Text>(go, "LV"));
    goNew = Ref<GameObject>(ChildObject(go, "NEW"));
    transConstruction = Ref<GameObject>(ChildObject(go, "Under Construction"));
    txtConstruction = Ref<Text>(Util::GetChildControl<Text>(go, "Under Construction/state"));
    transLock = Ref<GameObject>(ChildObject(go, "Lock"));
    txtLock = Ref<Text>(Util::GetChildControl<Text>(go, "Lock/txt"));
    btnBuildView = std::make_unique<BtnView>(ChildObject(go, "build button"));
    btnUpgradeView = std::make_unique<BtnView>(ChildObject(go, "upgrade button"));
    if (Button* b = btnBuildView->btn.Get())
        buildHandle_ = b->onClick().AddListener([this] { OnBtnBuildClick(); });
    if (Button* b = btnUpgradeView->btn.Get())
        upgradeHandle_ = b->onClick().AddListener([this] { OnBtnBuildClick(); });
}

bool FacilityItemView::CanPresentModelType(std::type_index modelType) const {
    return modelType == typeid(::FacilityData);
}

void FacilityItemView::HideButtons() {
    Tarvik::Util::SetActiveExpend(btnBuildView->gameObject.Get(), false);
    Tarvik::Util::SetActiveExpend(btnUpgradeView->gameObject.Get(), false);
}

void FacilityItemView::ShowLock(const std::string& reason, const std::vector<std::string>& args) {
    Tarvik::Util::SetActiveExpend(transLock.Get(), true);
    Util::SetTextFormat(txtLock.Get(), reason, args);
    Tarvik::Util::SetActiveExpend(transConstruction.Get(), false);
    HideButtons();
}

void FacilityItemView::UpdateViews(Tarvik::IBaseModel* model) {
    FacilityData = dynamic_cast<::FacilityData*>(model);
    ::FacilityData* facility = FacilityData;
    if (facility == nullptr) return;
    const int32_t level = facility->Level();
    Util::SetSprite(imgIcon.Get(), facility->GetIconName());
    Util::SetText(txtTittle.Get(), facility->RefData->Tittle);
    Util::SetText(txtContent.Get(), facility->RefData->Content);

    const bool showNew = facility->isNew && level == 0 && facility->IsCanBuild();
    Tarvik::Util::SetActiveExpend(goNew.Get(), showNew);
    if (showNew) VisibleNewPresented().Invoke(facility);

    if (Text* lv = txtLv.Get()) {
        lv->gameObject()->SetActive(level > 0);
        if (level > 0) Util::SetTextFormat(lv, "Lv{0}", {std::to_string(level)});
    }

    if (facility->IsMaxLevel()) {
        ShowLock("Max Level");
        return;
    }
    if (facility->IsLevelCanBuild() && !facility->IsPreBuildUnLock()) {
        ShowLock("Need to unlock the space station item");
        return;
    }
    if (!facility->IsLevelCanBuild()) {
        if (level < 2) {
            ShowLock("Need to unlock all facility");
        } else {
            ShowLock("Finish all Lv{0} facility",
                     {std::to_string(facility->facilityInfo->GetMiniFacilityLevel())});
        }
        return;
    }
    Tarvik::Util::SetActiveExpend(transLock.Get(), false);
    if (facility->facilityInfo->IsScheduled(facility)) {
        Tarvik::Util::SetActiveExpend(transConstruction.Get(), true);
        HideButtons();
        const bool delivering = facility->buildItemData()->State() == BuildingState::Building;
        Util::SetText(txtConstruction.Get(), delivering ? "Under Construction" : "Queuing");
        return;
    }
    Tarvik::Util::SetActiveExpend(transConstruction.Get(), false);
    BtnView& button = level == 0 ? *btnBuildView : *btnUpgradeView;
    Tarvik::Util::SetActiveExpend(btnBuildView->gameObject.Get(), level == 0);
    Tarvik::Util::SetActiveExpend(btnUpgradeView->gameObject.Get(), level > 0);
    button.SetMatCosts(facility->buildItemData(), level);
    button.SetCostText(facility->GetCoinCost());
}

void FacilityItemView::UpdateSize() {
    if (RectTransform* r = root.Get()) r->SetSizeDelta({r->sizeDelta().x, HEIGHT});
}

FacilityInfo* FacilityItemView::CurFacilities() {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    return world != nullptr ? world->facilityInfo.get() : nullptr;
}

void FacilityItemView::OnBtnBuildClick() {
    ::FacilityData* facility = FacilityData;
    if (facility == nullptr) return;
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    FacilityInfo* facilities = CurFacilities();
    if (facilities == nullptr || facility->facilityInfo != facilities) return;
    if (!CanPay(facility->GetCoinCost())) {
        Log::Warning("FacilityItemView: the next level of " + RefEnumName(facility->RefData->FacilityType) +
                     " costs more coins than the wallet holds");
        return;
    }
    if (facilities->IsBuilding() || facilities->GetScheduleNum() > 0) {
        if (facilities->IsScheduled(facility)) return;
        if (facilities->IsScheduleMax()) {
            KVMsgTipWindow::ShowTip("Queue Max", {});
            return;
        }
        if (facilities->IsQueueMax()) {
            const FacilityType type = facility->RefData->FacilityType;
            const int32_t world = FactoryMgr::Instance().GetWorldID();
            AdsWindow::OpenWindow(ADRewardType::Schedule, [type, world] {
                FacilityInfo* now = CurFacilities();
                if (now == nullptr || FactoryMgr::Instance().GetWorldID() != world) {
                    Log::Warning("FacilityItemView: the advert for a queue place ended in another world");
                    return;
                }
                SuccessAD(now->GetFacilityDataByFacilityType(type));
            });
            return;
        }
        StartBuild();
        return;
    }
    const BuildingState state = facility->buildItemData()->State();
    if (state == BuildingState::Building || state == BuildingState::WaitBuildOver) return;
    StartBuild();
}

void FacilityItemView::StartBuild() {
    ::FacilityData* facility = FacilityData;
    if (facility == nullptr || !facility->StartBuild()) return;
    TutorialCtrl& tutorial = TutorialMgr::Instance().tutorialCtrl;
    if (tutorial.IsFeaturesOpen(BaseTutorialState::BuildFacility)) tutorial.FeatureEnd();
    if (facility->facilityInfo->IsQueueMax())
        WindowMgr::Instance().CloseWindow<GamePlay::UI::FacilityWindow>();
    Send::SendMsg(SendType::RefreshMainNew);
}

void FacilityItemView::SuccessAD(::FacilityData* facility) {
    if (facility == nullptr) return;
    if (facility->facilityInfo->IsQueueMax()) facility->facilityInfo->AddScheduleQueue();
    facility->StartBuild();
}
