#pragma once
// A part row of the building list: icon, title, NEW marker and one of three faces. A part that cannot be
// started yet shows the lock with the reason; a part in the building queue shows "Under Construction"
// ("Queuing" while its unit has not started); any other part shows the build button with its materials and
// coin price. The build press goes through the queue rules (see BuildRowView): an extra queue place is
// offered for an advert and "Queue Max" is shown at four jobs.
#include <typeindex>

#include "construction/BuildRowView.h"
#include "construction/BuildingUnlockedItem.h"
#include "engine/core/Event.h"

class BuildingItemData;
class BuildingInfo;

class BuildingItemView : public BuildRowView {
public:
    static constexpr float HEIGHT = 190.0f;

    // The part shown (named after the row model's role in the list).
    ::BuildingItemData* BuildingData = nullptr;
    // Raised on every build press.
    engine::Event<BuildingItemView*> Clicked;
    // Raised when a row shows its NEW marker.
    static engine::Event<::BuildingItemData*>& VisibleNewPresented();

    bool CanPresentModelType(std::type_index modelType) const override;
    void UpdateViews(Tarvik::IBaseModel* model) override;
    void UpdateSize() override;

    void OnBtnBuildClick() override;
    void StartBuild() override;
    // The advert for an extra queue place was watched: buys the place while the queue is still full, then
    // starts the part. The window stays open.
    static void SuccessAD(::BuildingItemData* part);

protected:
    // The upgrade button stays hidden in this list.
    void CollectOwnViews(engine::GameObject* go) override;

private:
    static BuildingInfo* CurBuildings();
};
