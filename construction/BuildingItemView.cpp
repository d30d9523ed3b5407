#include "construction/BuildingItemView.h"

#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "construction/SSWindow.h"
#include "engine/core/Log.h"
#include "framework/RefEnum.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/ADRewardType.h"
#include "screens/AdsWindow.h"
#include "screens/KVMsgTipWindow.h"
#include "screens/RateWindow.h"

using namespace engine;

namespace {

GameObject* ChildObject(GameObject* root, const char* path) {
    Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    if (t == nullptr) {
        Log::Error(std::string("BuildingItemView: no child ") + path);
        return nullptr;
    }
    return t->gameObject();
}

bool CanPay(float price) {
    return price == 0.0f || price <= CurrencyMgr::Instance().Coin();
}

}  // namespace

Event<BuildingItemData*>& BuildingItemView::VisibleNewPresented() {
    static Event<BuildingItemData*> event;
    return event;
}

BuildingItemView::~BuildingItemView() {
    if (btnBuildView)
        if (Button* b = btnBuildView->btn.Get()) b->onClick().RemoveListener(buildHandle_);
}

void BuildingItemView::CollectViews() {
    Tarvik::BaseVH::CollectViews();
    GameObject* go = root ? root->gameObject() : nullptr;
    if (go == nullptr) return;
    imgIcon = Ref<Image>(Util::GetChildControl<Image>(go, "Icon"));
    txtTittle = Ref<Text>(Util::GetChildControl<Text>(go, "title"));
    goNew = Ref<GameObject>(ChildObject(go, "NEW"));
    transConstruction = Ref<GameObject>(ChildObject(go, "Under Construction"));
    txtConstruction = Ref<Text>(Util::GetChildControl<Text>(go, "Under Construction/state"));
    transLock = Ref<GameObject>(ChildObject(go, "Lock"));
    txtLock = Ref<Text>(Util::GetChildControl<Text>(go, "Lock/txt"));
    btnBuildView = std::make_unique<BtnView>(ChildObject(go, "build button"));
    if (Button* b = btnBuildView->btn.Get())
        buildHandle_ = b->onClick().AddListener([this] { OnBtnBuildClick(); });
    btnUpgradeView = std::make_unique<BtnView>(ChildObject(go, "upgrade button"));
    if (GameObject* up = btnUpgradeView->gameObject.Get()) up->SetActive(false);
}

bool BuildingItemView::CanPresentModelType(std::type_index modelType) const {
    return modelType == typeid(::BuildingItemData);
}

void BuildingItemView::ShowLock(const std::string& reason) {
    Tarvik::Util::SetActiveExpend(transLock.Get(), true);
    Util::SetText(txtLock.Get(), reason);
    Tarvik::Util::SetActiveExpend(transConstruction.Get(), false);
    Tarvik::Util::SetActiveExpend(btnBuildView->gameObject.Get(), false);
}

void BuildingItemView::UpdateViews(Tarvik::IBaseModel* model) {
    BuildingData = dynamic_cast<::BuildingItemData*>(model);
    ::BuildingItemData* part = BuildingData;
    if (part == nullptr) return;
    const std::string theme = std::to_string(FactoryMgr::Instance().CurFactoryID());
    Util::SetSprite(imgIcon.Get(), part->GetIconName() + "_w" + theme);
    Util::SetText(txtTittle.Get(), part->RefData->Tittle);

    const bool showNew = part->isNew && part->IsCanBuild();
    Tarvik::Util::SetActiveExpend(goNew.Get(), showNew);
    if (showNew) VisibleNewPresented().Invoke(part);

    if (part->IsMax()) {
        ShowLock("locked");
        return;
    }
    if (!part->IsLastBuildingBuild()) {
        ShowLock("Need to unlock the space station item");
        return;
    }
    if (part->IsNeedFacBuild()) {
        ShowLock("Need to unlock the facility item");
        return;
    }
    Tarvik::Util::SetActiveExpend(transLock.Get(), false);
    if (part->buildingInfo->IsScheduled(part)) {
        Tarvik::Util::SetActiveExpend(transConstruction.Get(), true);
        Tarvik::Util::SetActiveExpend(btnBuildView->gameObject.Get(), false);
        const bool started = part->buildItemData()->State() != BuildingState::Lock;
        Util::SetText(txtConstruction.Get(), started ? "Under Construction" : "Queuing");
        return;
    }
    Tarvik::Util::SetActiveExpend(transConstruction.Get(), false);
    Tarvik::Util::SetActiveExpend(btnBuildView->gameObject.Get(), true);
    btnBuildView->SetMatCosts(part->buildItemData(), 0);
    btnBuildView->SetCostText(part->GetCoinCost());
}

void BuildingItemView::UpdateSize() {
    if (RectTransform* r = root.Get()) r->SetSizeDelta({r->sizeDelta().x, HEIGHT});
}

BuildingInfo* BuildingItemView::CurBuildings() {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    return world != nullptr ? world->buildingInfo.get() : nullptr;
}

void BuildingItemView::OnBtnBuildClick() {
    Clicked.Invoke(this);
    ::BuildingItemData* part = BuildingData;
    if (part == nullptr) return;
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    BuildingInfo* buildings = CurBuildings();
    if (buildings == nullptr || part->buildingInfo != buildings) return;
    if (!CanPay(part->GetCoinCost())) {
        Log::Warning("BuildingItemView: " + std::string(RefEnumName(part->RefData->BuildingUnlockedItem)) +
                     " costs more coins than the wallet holds");
        return;
    }
    if (buildings->IsBuilding() || buildings->GetScheduleNum() > 0) {
        if (buildings->IsScheduled(part)) return;
        if (buildings->IsScheduleMax()) {
            KVMsgTipWindow::ShowTip("Queue Max", {});
            return;
        }
        if (buildings->IsQueueMax()) {
            const BuildingUnlockedItem item = part->RefData->BuildingUnlockedItem;
            const int32_t world = FactoryMgr::Instance().GetWorldID();
            AdsWindow::OpenWindow(ADRewardType::Schedule, [item, world] {
                BuildingInfo* now = CurBuildings();
                if (now == nullptr || FactoryMgr::Instance().GetWorldID() != world) {
                    Log::Warning("BuildingItemView: the advert for a queue place ended in another world");
                    return;
                }
                SuccessAD(now->GetBuildingDataFromUnlockedItem(item));
            });
            return;
        }
        StartBuild();
        return;
    }
    const BuildingState state = part->buildItemData()->State();
    if (state == BuildingState::Building || state == BuildingState::WaitBuildOver) return;
    StartBuild();
}

void BuildingItemView::StartBuild() {
    ::BuildingItemData* part = BuildingData;
    if (part == nullptr || !part->StartBuild()) return;
    // The first start of the work room is where the game asks once for a rating.
    if (part->RefData->BuildingUnlockedItem == BuildingUnlockedItem::WorkRoom_Frame) RateWindow::OpenOnce();
    if (part->buildingInfo->IsQueueMax()) WindowMgr::Instance().CloseWindow<GamePlay::UI::SSWindow>();
    Send::SendMsg(SendType::RefreshMainNew);
}

void BuildingItemView::SuccessAD(::BuildingItemData* part) {
    if (part == nullptr) return;
    if (part->buildingInfo->IsQueueMax()) part->buildingInfo->AddScheduleQueue();
    part->StartBuild();
}
