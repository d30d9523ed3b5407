#pragma once
// The build panel floating over a building part or facility under construction. While material is missing
// it shows a progress bar, one row per material (icon, delivered/needed) and a boost button that offers to
// finish the build at once through the advert window; once every material is in, a slim bar fills over the
// build time. The panel object ("UI/BuildUI", a world-space canvas) comes from the object pool when shown
// and goes back when hidden; the `BuildUI` that drives it belongs to its view for the view's whole life.
//
// Display: None (nothing) -> Res (a worker took the job: material panel) -> Time (the first build-time
// change after the last delivery) -> None (completion, world change). A facility starts at Res again for its
// next level.
#include <memory>
#include <string>
#include <vector>

#include "construction/BuildingUIPos.h"
#include "construction/EnumCurrencyType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/RefEnum.h"

class BuildItemData;
class BuildUIView;

ENGINE_ENUM(BuildUIShowState, None = 0, Res = 1, Time = 2)

// One material row of a panel: icon "img" and the text "Text" ("delivered/needed").
class ResItem {
public:
    explicit ResItem(engine::GameObject* row);

    void SetData(::BuildItemData* unit, EnumCurrencyType type);
    void Refresh();
    void ClearData();

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Transform> Trans;
    ::BuildItemData* BuildItemData = nullptr;
    EnumCurrencyType CurrencyType = EnumCurrencyType::None;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtDes;
};

class BuildUI {
public:
    static constexpr const char* POOL_FOLDER = "UI";
    static constexpr const char* TEMPLATE = "BuildUI";

    BuildUI();
    ~BuildUI();
    BuildUI(const BuildUI&) = delete;
    BuildUI& operator=(const BuildUI&) = delete;

    // Keeps the unit and the anchors (shared with the owning view, which moves them); display None.
    void SetData(::BuildItemData* unit, std::shared_ptr<BuildingUIPos> pos);
    // The material panel: rows, progress bar at once, boost (not for meteorite stages), over the anchor.
    void ShowUI();
    // A delivery: the bar tweens to the progress in 0.1 s and the rows redraw.
    void RefreshCurrency();
    // The build time runs: switches to the build-time bar the first time, then tweens it (0.1 s, linear).
    void RefreshBuildTime();
    // The owner moved the anchors: bar set at once, panel moved, boost re-placed.
    void SetPos();
    // The panel object back to the pool; display None.
    void HideUI();
    // Forgets the unit, stops both tweens, hides.
    void ClearData();
    // Every row redraws its text.
    void Refresh();
    void RefreshResItem() { Refresh(); }

    // The boost button was pressed: the advert window is offered for the unit shown now (see the source).
    void OnBoost();

    std::shared_ptr<BuildingUIPos> buildingUIPos;
    ::BuildItemData* BuildItemData = nullptr;
    engine::Tween fillTW;
    engine::Tween buildFillTW;
    engine::Ref<BuildUIView> buildUIView;
    BuildUIShowState buildUIShowState = BuildUIShowState::None;

private:
    // Gets a panel object from the pool when none is shown.
    bool Show();
};

// The panel object's component: finds its children once and keeps the rows it made from one use to the next.
class BuildUIView : public engine::Behaviour {
public:
    // Records the owner; the first time also looks its children up and hooks the boost button.
    void Init(BuildUI* owner);
    // Places the boost button on top of the rows.
    void RefreshContentSizeFitter();
    void OnBtnBoostClick(engine::PointerEventData& data);

    BuildUI* buildUI = nullptr;
    engine::Ref<engine::GameObject> contentGO;
    engine::Ref<engine::Image> imgFill;
    engine::Ref<engine::GameObject> itemTemplate;
    engine::Ref<engine::RectTransform> transLayout;
    engine::Ref<engine::ContentSizeFitter> contentSizeFitterLayout;
    engine::Ref<engine::EventTrigger> btnBoost;
    engine::Ref<engine::RectTransform> transBoost;
    engine::Ref<engine::GameObject> scheduleGO;
    engine::Ref<engine::Image> imgBuildFill;
    std::vector<std::unique_ptr<ResItem>> itemProxyList;

private:
    bool initialised_ = false;
};
