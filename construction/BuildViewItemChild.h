#pragma once
// A building piece made of several models: every mesh renderer of the piece and its descendants switches
// between the highlight material (building) and its own materials (finished); finishing also plays the
// piece's working effects (names with "Arcs" or "Mining_spark") and enables its animators, and the first
// finish plays its completion effects (names with "Complete"). A meteorite piece whose marker has
// `ShowGrey` off stays invisible while it is being built. The research interaction points inside the piece
// (furniture and devices researchers use) get the piece's first renderer, which tells them when the piece
// stands, and are registered with the building's multiplier when the piece is bound.
#include <vector>

#include "construction/BuildViewItem.h"
#include "construction/MeteoriteLvInfo.h"
#include "engine/anim/Animator.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/physics/Collider.h"
#include "research/ResearchInterCtrl.h"

class BuildViewItemChild : public BuildingViewItem {
public:
    // Collects the renderers and their own materials, the centre and the effects; hides the piece.
    explicit BuildViewItemChild(engine::GameObject* go);

    using BuildingViewItem::SetData;
    void SetData() override;
    void Show(BuildingState state) override;
    void BuildFx() override;

    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    std::vector<std::vector<engine::Material*>> materials;
    engine::Vector3 averageCenter;
    std::vector<engine::Ref<engine::ParticleSystem>> parShow;
    std::vector<engine::Ref<engine::ParticleSystem>> parFunc;
    std::vector<engine::Ref<engine::Animator>> anis;
    engine::Ref<MeteoriteLvInfo> meteoriteLvInfo;
    std::vector<engine::Ref<ResearchInterCtrl>> researchPoints;
};

// A wall: its colliders stay off until it stands, so walkers pass where it will be.
class WallViewItem : public BuildViewItemChild {
public:
    explicit WallViewItem(engine::GameObject* go);

    void ApplyScan() override;
    // Updates the walkable graph inside every collider's bounds and tells walkers to plan again.
    void RefreshGraph() override;

    std::vector<engine::Ref<engine::Collider>> colliders;
};

// A wall with a floor: colliders and graph-update areas stay off until it stands.
class WallGroundViewItem : public BuildViewItemChild {
public:
    explicit WallGroundViewItem(engine::GameObject* go);

    void ApplyScan() override;
    void RefreshGraph() override;

    std::vector<engine::Ref<engine::GraphUpdateArea>> graphUpdateScene;
    std::vector<engine::Ref<engine::Collider>> colliders;
};
