#pragma once
// A floor piece (one renderer of its own): its graph-update areas stay out of scans until it is finished,
// then apply at once.
#include <vector>

#include "construction/BuildViewItem.h"
#include "engine/nav/GraphUpdateArea.h"

class GroundViewItem : public BuildingViewItem {
public:
    explicit GroundViewItem(engine::GameObject* go);

    void ApplyScan() override;
    void RefreshGraph() override;

    std::vector<engine::Ref<engine::GraphUpdateArea>> graphUpdateScene;
};
