#pragma once
// A facility row of the facility window: icon, title, description, level, NEW marker and one of three faces.
// A facility held back by the level rules (or at its highest level) shows the lock with the reason; one in
// the facility queue shows "Under Construction" while its materials are being delivered and "Queuing"
// otherwise; any other shows the button of its next level (build at level 0, upgrade above) with the
// level's materials and coin price. The press follows the queue rules as the building list does (see
// BuildRowView).
#include <typeindex>

#include "construction/BuildRowView.h"
#include "construction/FacilityType.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class FacilityData;
class FacilityInfo;

class FacilityItemView : public BuildRowView {
public:
    static constexpr float HEIGHT = 210.0f;

    // The facility shown.
    ::FacilityData* FacilityData = nullptr;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::Text> txtLv;
    // Raised when a row shows its NEW marker.
    static engine::Event<::FacilityData*>& VisibleNewPresented();

    bool CanPresentModelType(std::type_index modelType) const override;
    void UpdateViews(Tarvik::IBaseModel* model) override;
    void UpdateSize() override;

    void OnBtnBuildClick() override;
    void StartBuild() override;
    // The advert for an extra queue place was watched: buys the place while the queue is still full, then
    // starts the level. The window stays open.
    static void SuccessAD(::FacilityData* facility);

protected:
    // "Content", "LV", and the upgrade button pressing as the build button does.
    void CollectOwnViews(engine::GameObject* go) override;

private:
    static FacilityInfo* CurFacilities();
};
