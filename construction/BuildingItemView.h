#pragma once
// A part row of the building list: icon, title, NEW marker and one of three faces. A part that cannot be
// started yet shows the lock with the reason; a part in the building queue shows "Under Construction"
// ("Queuing" while its unit has not started); any other part shows the build button with its materials and
// coin price. The build press goes through the queue rules: an extra queue place is offered for an advert
// and "Queue Max" is shown at four jobs.
//
// The press checks the price again: the button's look follows the wallet one frame late (redraws are
// gathered), so a second press in the same frame must not open an advert for a part the wallet can no longer
// pay. An advert reward looks its part up again in the current world, so a reward that comes late (after a
// world change or a spend) starts nothing it should not.
#include <memory>
#include <string>
#include <typeindex>

#include "construction/BtnView.h"
#include "construction/BuildingUnlockedItem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MultiplePrefabs.h"

class BuildingItemData;
class BuildingInfo;

class BuildingItemView : public Tarvik::BaseVH {
public:
    static constexpr float HEIGHT = 190.0f;

    BuildingItemView() = default;
    ~BuildingItemView() override;
    BuildingItemView(const BuildingItemView&) = delete;
    BuildingItemView& operator=(const BuildingItemView&) = delete;

    // The part shown (named after the row model's role in the list).
    ::BuildingItemData* BuildingData = nullptr;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtTittle;  // spelled so
    engine::Ref<engine::GameObject> goNew;
    engine::Ref<engine::GameObject> transConstruction;
    engine::Ref<engine::Text> txtConstruction;
    engine::Ref<engine::GameObject> transLock;
    engine::Ref<engine::Text> txtLock;
    std::unique_ptr<BtnView> btnBuildView;
    // Hidden in this list.
    std::unique_ptr<BtnView> btnUpgradeView;
    // Raised on every build press.
    engine::Event<BuildingItemView*> Clicked;
    // Raised when a row shows its NEW marker.
    static engine::Event<::BuildingItemData*>& VisibleNewPresented();

    void CollectViews() override;
    bool CanPresentModelType(std::type_index modelType) const override;
    void UpdateViews(Tarvik::IBaseModel* model) override;
    void UpdateSize() override;

    void OnBtnBuildClick();
    void StartBuild();
    // The advert for an extra queue place was watched: buys the place while the queue is still full, then
    // starts the part. The window stays open.
    static void SuccessAD(::BuildingItemData* part);

private:
    void ShowLock(const std::string& reason);
    static BuildingInfo* CurBuildings();
    engine::EventHandle buildHandle_;
};
