#pragma once
// The building views of one world view. Every building part gets a `BuildingView` once its building is
// needed on screen: the part's scene object cut into an ordered row of pieces that show finished as the
// part's progress reaches their share, the pieces ahead in the highlight material, a locked part nothing.
// In worlds of scene theme 1 finished frames, floors and walls are replaced by pre-merged models.
//
// Content faults (a missing building object, part template, anchor or piece model) are logged and that
// piece of the content skipped: the rest of the building still shows.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "construction/BuildingType.h"
#include "construction/BuildingUnlockedItem.h"
#include "construction/IBuild.h"
#include "engine/core/GameObject.h"

class BuildItemData;
class BuildingInfo;
class BuildingItemData;
class BuildUI;
class BuildViewItem;
class BuildingViewItem;
class FactoryView;
class BuildingUIPos;

class BuildingView : public IBuild {
public:
    // Records the part's object and its direct children (the piece markers); creates the panel.
    explicit BuildingView(engine::GameObject* go);
    ~BuildingView() override;
    BuildingView(const BuildingView&) = delete;
    BuildingView& operator=(const BuildingView&) = delete;

    void Init() {}
    // Binds the part; the pieces are made once per view. `midPos` is the building's centre.
    void SetData(BuildingItemData* part, engine::Vector3 midPos);
    // Pieces by progress: piece i finished once progress x MaxLevel >= i + 1; the panel over the first
    // piece still under construction.
    void RefreshView();
    // The panel hidden, the pieces refreshed, the completion announced.
    void EndBuild();
    // Piece models back to the pool, the part's object hidden (the pieces themselves stay).
    void ClearData();
    void RefreshGraphAll();
    void RefreshGraph(int32_t index);
    // Centre of the piece at `level`; of the last piece when `level` is outside them (zero without any).
    engine::Vector3 GetLevelPos(int32_t level) const;
    // The first piece still under construction (the last when all are finished); -1 without pieces.
    int32_t AnchorIndex() const { return anchorIndex_; }

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    BuildingItemData* BuildingData = nullptr;
    engine::Vector3 midPos;
    std::unique_ptr<BuildUI> buildUI;
    std::vector<std::unique_ptr<BuildViewItem>> buildingViewItems;
    std::vector<BuildingViewItem*> views;
    std::vector<engine::Ref<engine::Transform>> transList;
    std::vector<engine::Ref<engine::GameObject>> objBuilds;

private:
    void MakePieces();
    std::shared_ptr<BuildingUIPos> uiPos_;
    int32_t anchorIndex_ = -1;
};

class BuildingViewCtrl {
public:
    static constexpr const char* SPACE_FOLDER = "Space";
    static constexpr const char* MERGE_FOLDER = "Merge";

    BuildingViewCtrl(engine::GameObject* world, FactoryView* owner);
    ~BuildingViewCtrl();
    BuildingViewCtrl(const BuildingViewCtrl&) = delete;
    BuildingViewCtrl& operator=(const BuildingViewCtrl&) = delete;

    // Keeps the world's building model and makes the views of every part that is not locked.
    void SetData(BuildingInfo* info);
    // The part's view, made with those of its whole building on first request; none for a part merged
    // away or whose content is missing.
    BuildingView* GetView(BuildingUnlockedItem item);
    BuildingView* CreateView(BuildingItemData* part, engine::GameObject* itemGo, engine::Vector3 midPos);

    void RefreshBuildStateView(BuildItemData* unit);
    void OnCheckBuildEnd(BuildItemData* unit);
    void OnBuildCurrencyChange(BuildItemData* unit);
    void OnWaitBuildTimeChange(BuildItemData* unit);
    void OnShowBuildUI(BuildItemData* unit);
    void OnHideBuildUIAll();
    // Every view cleared, building objects and merged models back to the pool, the maps emptied.
    void ClearData();

    // The anchor child of a part in its building object: the part's name without the building's name and
    // without underscores ("Frame" for Cloister_Frame, "Bed" for RestRoom_1_Bed).
    static std::string AnchorName(BuildingUnlockedItem part, BuildingType type);
    // The frame of the building a floor belongs to ("Cloister_Frame" for Cloister_Floor, "RestRoom_1_Frame"
    // for RestRoom_1_Floor); none when that name is not a part.
    static std::optional<BuildingUnlockedItem> FrameOf(BuildingUnlockedItem floor);
    // The views a finished part clears in theme 1, in order, and whether it leaves a merged model.
    static std::vector<BuildingUnlockedItem> MergeClears(BuildingUnlockedItem finished);

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    FactoryView* factoryView;
    BuildingInfo* buildingInfo = nullptr;
    std::map<BuildingType, engine::Ref<engine::Transform>> DicBuildingObj;
    std::map<BuildingType, engine::Ref<engine::Transform>> DicBuildingMid;
    // An entry without a view: a part merged away, or one whose content is missing.
    std::map<BuildingUnlockedItem, std::unique_ptr<BuildingView>> ViewDic;
    std::vector<engine::Ref<engine::GameObject>> MergeObjs;

private:
    enum class Outcome { Normal, Empty, Merged };
    Outcome Decide(BuildingItemData* part, BuildingType type) const;
    engine::Transform* BuildingObject(BuildingType type);
    void PlaceMerge(BuildingUnlockedItem part, engine::Transform* building);
    BuildingView* ViewOfUnit(BuildItemData* unit);
    void CreateMeteoriteView(BuildingItemData* part, BuildingType type);
};
