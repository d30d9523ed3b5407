/*
 * Shows a panel at a build site with one of two faces: the material rows (ShowUI) or the build
 * time bar (RefreshBuildTime). BuildUI holds the unit and the positions and borrows its view from
 * ObjectPool, and HideUI gives that view back. The view finds its children once and keeps its
 * material rows, so a later owner can reuse them. SetData has to come first, since neither face
 * appears without a unit. A boost press goes from the view to its current owner, whose OnBoost
 * opens an advert that can finish the build.
 */
#include "construction/BuildUI.h"

#include <utility>

#include "construction/BuildItemData.h"
#include "construction/BuildingItemData.h"
#include "construction/FacilityData.h"
#include "construction/FactoryMgr.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/UITweens.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SoundType.h"
#include "framework/TarvikUtil.h"
#include "framework/Util.h"
#include "screens/AdsWindow.h"

namespace {

template <class T>
T* ChildComponent(engine::Transform* root, const char* path) {
    // Null covers both a missing child and a child without the component, so callers need only one
    // test.
    engine::Transform* t = root->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

// True while the unit is a job of the current world that is not finished: a boost may only act then.
bool IsUnderConstructionInCurrentWorld(const BuildItemData* unit) {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    if (unit == nullptr || world == nullptr) return false;
    // Found by identity among the current world's jobs, so a unit of another world (or one whose world
    // model is gone) is never read.
    bool found = false;
    for (const BuildingItemData* part : world->buildingInfo->BuildingItemDataList) {
        if (part->buildItemData() == unit) found = true;
    }
    for (const FacilityData* facility : world->facilityInfo->FacilityDataList) {
        if (facility->buildItemData() == unit) found = true;
    }
    if (!found) return false;
    const BuildingState state = unit->State();
    // WaitBuildOver still counts as unfinished, so a boost can act on a unit in that state.
    return state == BuildingState::Building || state == BuildingState::WaitBuildOver;
}

}  // namespace

// ---- ResItem

ResItem::ResItem(engine::GameObject* row) : ItemGO(row), Trans(row != nullptr ? row->transform() : nullptr) {
    // With a null row the refs stay empty, and the methods below test them, so such an item simply
    // shows nothing.
    if (row == nullptr) return;
    imgIcon = ChildComponent<engine::Image>(row->transform(), "img");
    txtDes = ChildComponent<engine::Text>(row->transform(), "Text");
}

void ResItem::SetData(::BuildItemData* unit, EnumCurrencyType type) {
    BuildItemData = unit;
    CurrencyType = type;
    if (engine::Image* icon = imgIcon.Get()) {
        // The sprite name ends in the factory ID, so one material can have a different icon in
        // each factory: in factory 2 the name ends in "_w2".
        Util::SetSprite(
            icon, std::string(EnumName(type)) + "_w" + std::to_string(FactoryMgr::Instance().CurFactoryID()));
    }
    Refresh();
    if (engine::GameObject* go = ItemGO.Get()) go->SetActive(true);
}

void ResItem::Refresh() {
    if (BuildItemData == nullptr) return;
    engine::Text* text = txtDes.Get();
    if (text == nullptr) return;
    // When the unit has no description for this material, the old text stays.
    if (auto des = BuildItemData->GetProgressDes(CurrencyType)) text->SetText(*des);
}

void ResItem::ClearData() {
    // With the unit dropped, a later Refresh skips this row, so a spare row never reads the unit
    // of an earlier showing.
    BuildItemData = nullptr;
    if (engine::GameObject* go = ItemGO.Get()) go->SetActive(false);
}

// ---- BuildUIView

void BuildUIView::Init(BuildUI* owner) {
    // Set before the early return, because a pooled view that is already initialised still needs
    // its new owner.
    buildUI = owner;
    if (initialised_) return;
    initialised_ = true;
    engine::Transform* root = transform();
    if (engine::Transform* t = root->Find("content")) contentGO = t->gameObject();
    imgFill = ChildComponent<engine::Image>(root, "content/layout/bg/fill");
    if (engine::Transform* t = root->Find("content/layout/ResItem")) itemTemplate = t->gameObject();
    if (engine::Transform* t = root->Find("content/layout")) {
        transLayout = dynamic_cast<engine::RectTransform*>(t);
        contentSizeFitterLayout = t->gameObject()->GetComponent<engine::ContentSizeFitter>();
    }
    if (engine::Transform* t = root->Find("content/Boost")) {
        transBoost = dynamic_cast<engine::RectTransform*>(t);
        btnBoost = t->gameObject()->GetComponent<engine::EventTrigger>();
    }
    if (engine::Transform* t = root->Find("schedule")) scheduleGO = t->gameObject();
    imgBuildFill = ChildComponent<engine::Image>(root, "schedule/fill");
    if (engine::EventTrigger* trigger = btnBoost.Get()) {
        // Added once per view. The handler goes through buildUI, so it reaches whichever owner
        // holds the view at that moment and needs no new listener when the view is reused.
        Util::AddListener(trigger, engine::EventTriggerType::PointerDown,
                          [this](engine::PointerEventData& data) { OnBtnBoostClick(data); });
    }
    // Both bars are horizontal fills (a template cannot name an image's type).
    for (engine::Image* fill : {imgFill.Get(), imgBuildFill.Get()}) {
        if (fill == nullptr) continue;
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
    }
    // This row serves only as the pattern for copies. It stays hidden, and SetData activates each
    // copy when it gets a material.
    if (engine::GameObject* row = itemTemplate.Get()) row->SetActive(false);
}

void BuildUIView::RefreshContentSizeFitter() {
    engine::RectTransform* layout = transLayout.Get();
    engine::RectTransform* boost = transBoost.Get();
    if (layout == nullptr || boost == nullptr) return;
    const engine::Vector2 size =
        Tarvik::Util::GetContentSizeFitterPreferredSize(layout, contentSizeFitterLayout.Get());
    engine::Vector2 pos = boost->anchoredPosition();
    // The boost button sits at the layout's own y plus its preferred height, so it moves up as
    // rows are added: a layout at y 10 with height 60 puts it at 70.
    pos.y = layout->anchoredPosition().y + size.y;
    boost->SetAnchoredPosition(pos);
}

void BuildUIView::OnBtnBoostClick(engine::PointerEventData& /*data*/) {
    // HideUI clears buildUI, so a press on a view without an owner does nothing.
    if (buildUI != nullptr) buildUI->OnBoost();
}

// ---- BuildUI

BuildUI::BuildUI() : buildingUIPos(std::make_shared<BuildingUIPos>()) {}

BuildUI::~BuildUI() {
    fillTW.Kill();
    buildFillTW.Kill();
    // Returns the view and clears its pointer to this object, which would otherwise dangle in the
    // pool.
    HideUI();
}

void BuildUI::SetData(::BuildItemData* unit, std::shared_ptr<BuildingUIPos> pos) {
    BuildItemData = unit;
    // buildingUIPos is never left null, which is why the methods that place the view use it
    // unchecked.
    buildingUIPos = pos ? std::move(pos) : std::make_shared<BuildingUIPos>();
    // Resetting the state makes the next RefreshBuildTime set up the time face afresh for the new
    // unit, even if the view was already showing it.
    buildUIShowState = BuildUIShowState::None;
}

bool BuildUI::Show() {
    // A view already held is kept. A new one is taken from the pool only after HideUI or when the
    // old object is gone.
    if (buildUIView.Get() != nullptr) return true;
    engine::GameObject* go = ObjectPool::Instance().Get(POOL_FOLDER, TEMPLATE, false);
    if (go == nullptr) return false;
    BuildUIView* view = Util::AddMissingComponent<BuildUIView>(go);
    buildUIView = view;
    view->Init(this);
    return true;
}

void BuildUI::ShowUI() {
    if (BuildItemData == nullptr) return;
    if (!Show()) return;
    BuildUIView* view = buildUIView.Get();
    // Rows: one per material, in the unit's order, reusing the rows the object already has.
    int32_t shown = 0;
    for (EnumCurrencyType type : BuildItemData->BuildCurrencyTypeList) {
        // A skipped None uses up no row: a list of two materials with None between them fills rows
        // 0 and 1.
        if (type == EnumCurrencyType::None) continue;
        const auto index = static_cast<size_t>(shown);
        if (index >= view->itemProxyList.size()) {
            engine::GameObject* templ = view->itemTemplate.Get();
            if (templ == nullptr) break;
            engine::GameObject* copy = engine::Instantiate(templ, templ->transform()->parent(), false);
            view->itemProxyList.push_back(std::make_unique<ResItem>(copy));
        }
        ResItem& row = *view->itemProxyList[index];
        if (engine::Transform* t = row.Trans.Get()) t->SetSiblingIndex(shown);
        row.SetData(BuildItemData, type);
        ++shown;
    }
    // Rows left over from a longer list are cleared but kept for reuse: with three rows and two
    // materials, row 2 is hidden.
    for (size_t i = static_cast<size_t>(shown); i < view->itemProxyList.size(); ++i)
        view->itemProxyList[i]->ClearData();
    view->RefreshContentSizeFitter();

    // A tween still running would overwrite the fill amount that is set directly below.
    fillTW.Kill();
    fillTW.Reset();
    if (engine::Image* fill = view->imgFill.Get()) fill->SetFillAmount(BuildItemData->GetProgress());
    if (engine::GameObject* content = view->contentGO.Get()) content->SetActive(true);
    if (engine::GameObject* schedule = view->scheduleGO.Get()) schedule->SetActive(false);
    view->transform()->SetPosition(buildingUIPos->GetBuildUIPos());
    // The earlier call ran before the content was made active; this one measures the layout as it
    // is shown.
    view->RefreshContentSizeFitter();
    // Meteorite stages cannot be boosted.
    const bool boost = BuildItemData->buildData == nullptr || !BuildItemData->buildData->IsMeteorite();
    if (engine::EventTrigger* button = view->btnBoost.Get()) button->gameObject()->SetActive(boost);
    buildUIShowState = BuildUIShowState::Res;
}

void BuildUI::RefreshCurrency() {
    BuildUIView* view = buildUIView.Get();
    if (BuildItemData == nullptr || view == nullptr) return;
    if (engine::Image* fill = view->imgFill.Get())
        fillTW = engine::DOFillAmount(fill, BuildItemData->GetProgress(), 0.1f);
    Refresh();
}

void BuildUI::Refresh() {
    BuildUIView* view = buildUIView.Get();
    if (view == nullptr) return;
    for (auto& row : view->itemProxyList)
        row->Refresh();
}

void BuildUI::RefreshBuildTime() {
    if (BuildItemData == nullptr) return;
    // Share of the time already built: 5 of 20 seconds gives 0.25. A unit without a build time
    // counts as full, which also avoids dividing by zero.
    const float share =
        BuildItemData->buildTime > 0.0f ? BuildItemData->curBuildTime / BuildItemData->buildTime : 1.0f;
    // Only the first call after another face switches the objects and sets the bar directly, so it
    // does not glide from an old value. Later calls just move the bar.
    if (buildUIShowState != BuildUIShowState::Time) {
        if (!Show()) return;
        BuildUIView* view = buildUIView.Get();
        if (engine::Image* fill = view->imgBuildFill.Get()) fill->SetFillAmount(share);
        if (engine::GameObject* content = view->contentGO.Get()) content->SetActive(false);
        if (engine::GameObject* schedule = view->scheduleGO.Get()) schedule->SetActive(true);
        view->transform()->SetPosition(buildingUIPos->GetSchedulePos());
        buildUIShowState = BuildUIShowState::Time;
    }
    BuildUIView* view = buildUIView.Get();
    // The state may still say Time after the view object has been destroyed, so the view is tested
    // again here.
    if (view == nullptr) return;
    // Linear easing keeps an even speed, so the short tweens of successive calls join without
    // visible pulsing.
    if (engine::Image* fill = view->imgBuildFill.Get())
        buildFillTW = engine::DOFillAmount(fill, share, 0.1f).SetEase(engine::Ease::Linear);
}

void BuildUI::SetPos() {
    BuildUIView* view = buildUIView.Get();
    if (view == nullptr) return;
    if (BuildItemData != nullptr) {
        // Set directly, without a tween, so the bar is right as soon as the panel is moved.
        if (engine::Image* fill = view->imgFill.Get()) fill->SetFillAmount(BuildItemData->GetProgress());
    }
    view->transform()->SetPosition(buildingUIPos->GetBuildUIPos());
    view->RefreshContentSizeFitter();
}

void BuildUI::HideUI() {
    if (BuildUIView* view = buildUIView.Get()) {
        // ShowUI decides again for each unit whether the boost button appears, so a reused view
        // starts with it hidden.
        if (engine::EventTrigger* button = view->btnBoost.Get()) button->gameObject()->SetActive(false);
        fillTW.Kill();
        fillTW.Reset();
        if (engine::Image* fill = view->imgBuildFill.Get()) fill->SetFillAmount(0.0f);
        // The object may wait in the pool while this owner lives on: it must not call back into it.
        if (view->buildUI == this) view->buildUI = nullptr;
        // HideUI also runs from the destructor, possibly when the pool no longer exists, hence the
        // test.
        if (ObjectPool::HasInstance()) ObjectPool::Instance().Recycle(view->gameObject(), false);
    }
    // Once the view is handed back this owner must forget it, or Show would go on using an object
    // that the pool may have given to someone else.
    buildUIView = nullptr;
    buildUIShowState = BuildUIShowState::None;
}

void BuildUI::ClearData() {
    // Unlike HideUI this also forgets the unit, so ShowUI and RefreshBuildTime do nothing until
    // the next SetData.
    BuildItemData = nullptr;
    fillTW.Kill();
    fillTW.Reset();
    buildFillTW.Kill();
    buildFillTW.Reset();
    HideUI();
}

void BuildUI::OnBoost() {
    Send::SendMsg(SendType::PlaySound, SoundType::Pop);
    // The unit shown when the button is pressed is the one the reward finishes, and only while it is
    // still being built in the current world: a reward that arrives after it was finished another way (or
    // after the player moved on) does nothing. A facility's unit serves all its levels, so the level being
    // built is part of what was pressed for.
    ::BuildItemData* unit = BuildItemData;
    if (!IsUnderConstructionInCurrentWorld(unit)) {
        engine::Log::Info("BuildUI: boost ignored, the job is no longer under construction");
        return;
    }
    FacilityData* facility = unit->facilityData();
    // Parts have no facility and so no level to compare; the 0 is then never used.
    const int32_t level = facility != nullptr ? facility->Level() : 0;
    // The callback captures the unit and level but not this, so the panel may be hidden or
    // destroyed while the advert runs.
    AdsWindow::OpenWindow(ADRewardType::CompleteBuild, [unit, level] {
        // The unit is matched by address before anything is read from it, so a pointer that went
        // stale during the advert is not followed unless a current job has the same address.
        if (!IsUnderConstructionInCurrentWorld(unit)) return;
        FacilityData* owner = unit->facilityData();
        // Pressed while level 2 was being built, a reward that arrives once the facility is at
        // level 3 finishes nothing.
        if (owner != nullptr && owner->Level() != level) return;
        unit->BuildComplete();
    });
}
