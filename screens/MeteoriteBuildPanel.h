#pragma once
// A build panel of the next meteorite stage (the main screen has one for the institute's first stage and one
// for its extensions): the stage's materials and coin price, and the button that starts its construction.
// While a stage job is open it shows only "Under Construction".
#include <memory>

#include "construction/BtnView.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/BaseRevealObj.h"

class MeteoriteBuildPanel {
public:
    explicit MeteoriteBuildPanel(engine::GameObject* go);
    ~MeteoriteBuildPanel();
    MeteoriteBuildPanel(const MeteoriteBuildPanel&) = delete;
    MeteoriteBuildPanel& operator=(const MeteoriteBuildPanel&) = delete;

    void SetActive(bool active);
    bool IsActive() const { return broShow && broShow->IsActive(); }
    // Nothing while hidden.
    void RefreshView();
    // Starts the stage when one can be built now; otherwise nothing happens.
    void OnBuildClick();
    void Close();

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    std::unique_ptr<TK::Util::BaseRevealObj> broShow;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnCloseAll;
    std::unique_ptr<BtnView> btnView;
    engine::Ref<engine::GameObject> transUnderConstruction;

private:
    engine::EventHandle closeHandle_;
    engine::EventHandle closeAllHandle_;
    engine::EventHandle buildHandle_;
};
