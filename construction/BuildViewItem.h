#pragma once
// One revealable piece of a 3D model under construction: a piece of a building part's view, or the whole
// model of a facility. A piece is hidden while locked, in the shared highlight material while building and in
// its own materials once finished. The first time it shows finished it squashes to 0.7 of its authored
// scale and back (a quarter second each way, on the routine host) and plays its effects; a saved flag keeps
// that from happening again after a restart. Finishing also switches on the piece's walkable ground (the
// subclasses say which).
//
// A squash cut short (the routine host stopped, say by the world change) leaves the piece at its authored
// scale; so does every new binding.
#include <memory>
#include <string>

#include "construction/BuildUI.h"
#include "construction/BuildingState.h"
#include "construction/BuildingUIPos.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"

class BuildingItemData;

class BuildViewItem {
public:
    // The build-up squash: from unit scale to this and back.
    static constexpr float SquashTime = 0.25f;

    explicit BuildViewItem(engine::GameObject* go);
    virtual ~BuildViewItem();
    BuildViewItem(const BuildViewItem&) = delete;
    BuildViewItem& operator=(const BuildViewItem&) = delete;

    // Takes the renderer and the centre, and hides the piece (Lock).
    virtual void SetData();
    virtual engine::Transform* GetTransMid() const { return transMid.Get(); }
    // The save key of the first-show flag.
    virtual std::string GetKey() const { return "BuildViewItem"; }
    virtual void Show(BuildingState state);
    // Walkable ground after finishing: graph updates and colliders.
    virtual void RefreshGraph() {}
    virtual void ApplyScan() {}
    virtual void BuildFx();
    // The first-finish squash on the routine host.
    virtual void BuildShow();

    // Nothing when unchanged; BuildOver first switches the ground on and updates the graph.
    void SetState(BuildingState state);

    bool firstShow() const { return m_firstShow; }
    // Also stores the flag under the piece's key.
    void SetFirstShow(bool value);

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Material> initMat;
    std::shared_ptr<BuildingUIPos> ListBuildingUIPos;
    std::unique_ptr<BuildUI> buildUI;
    engine::Ref<engine::Transform> transMid;
    BuildingState buildingState = BuildingState::Lock;
    engine::Ref<engine::ParticleSystem> par;
    bool m_firstShow = true;
    // The squash reaches `targetScale` times the authored scale (`originalScale`, taken at construction).
    engine::Vector3 targetScale{0.7f, 0.7f, 0.7f};
    engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};

protected:
    // What the squash scales: the piece itself, the "Model" child for a facility.
    virtual engine::Transform* BuildShowTarget() const { return transform.Get(); }
    // Plays the first show once per saved flag.
    void FirstShow();
    // Stops a running squash and puts its target back at unit scale (a new binding starts clean).
    void ResetBuildShow();
    // The highlight material of work under construction (none when it cannot be loaded).
    static engine::Material* HighlightMaterial();

    engine::RoutineHandle buildShowRoutine_;
};

// A piece of a building part's view: its place in the view and the part. All pieces of one part share one
// first-show flag.
class BuildingViewItem : public BuildViewItem {
public:
    using BuildViewItem::BuildViewItem;
    using BuildViewItem::SetData;

    // Reads the part's first-show flag (default true), then the base set-up.
    virtual void SetData(BuildingItemData* part, int32_t itemIndex);
    // "BuildingViewItem_BuildingItemData_{table index}_{world id}".
    std::string GetKey() const override;

    int32_t index = 0;
    BuildingItemData* buildingItemData = nullptr;
};
