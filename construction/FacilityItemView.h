#pragma once
// A facility row of the facility window: icon, title, description, level, NEW marker and one of three faces.
// A facility held back by the level rules (or at its highest level) shows the lock with the reason; one in
// the facility queue shows "Under Construction" while its materials are being delivered and "Queuing"
// otherwise; any other shows the button of its next level (build at level 0, upgrade above) with the
// level's materials and coin price. The press follows the queue rules as the building list does, and checks
// the price again for the same reason.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "construction/BtnView.h"
#include "construction/FacilityType.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MultiplePrefabs.h"

class FacilityData;
class FacilityInfo;

class FacilityItemView : public Tarvik::BaseVH {
public:
    static constexpr float HEIGHT = 210.0f;

    FacilityItemView() = default;
    ~FacilityItemView() override;
    FacilityItemView(const FacilityItemView&) = delete;
    FacilityItemView& operator=(const FacilityItemView&) = delete;

    // The facility shown.
    ::FacilityData* FacilityData = nullptr;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtTittle;  // spelled so
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::Text> txtLv;
    engine::Ref<engine::GameObject> goNew;
    engine::Ref<engine::GameObject> transConstruction;
    engine::Ref<engine::Text> txtConstruction;
    engine::Ref<engine::GameObject> transLock;
    engine::Ref<engine::Text> txtLock;
    std::unique_ptr<BtnView> btnBuildView;
    std::unique_ptr<BtnView> btnUpgradeView;
    // Raised when a row shows its NEW marker.
    static engine::Event<::FacilityData*>& VisibleNewPresented();

    void CollectViews() override;
    bool CanPresentModelType(std::type_index modelType) const override;
    void UpdateViews(Tarvik::IBaseModel* model) override;
    void UpdateSize() override;

    void OnBtnBuildClick();
    void StartBuild();
    // The advert for an extra queue place was watched: buys the place while the queue is still full, then
    // starts the level. The window stays open.
    static void SuccessAD(::FacilityData* facility);

private:
    void ShowLock(const std::string& reason, const std::vector<std::string>& args = {});
    void HideButtons();
    static FacilityInfo* CurFacilities();
    engine::EventHandle buildHandle_;
    engine::EventHandle upgradeHandle_;
};
