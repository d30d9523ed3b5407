#pragma once
// One interaction point of the research room: a piece of furniture or a device in a building part, or a free
// daze spot. A point serves one researcher at a time (`user`), may be reserved by the researcher walking to
// it (`pathFinder`), and rests for its kind's cooldown after each use. Building parts set `InterMul` and
// register their points with the interaction-point manager; daze spots register themselves when enabled.
//
// Readiness and walkability are worked out when first asked and then kept (sticky) until `Reset`: a point is
// ready once its object is active and its renderer no longer shows the construction material, and walkable
// once the nearest walkable ground node (tags 1 and 3) lies within one unit.
//
// The eight kinds differ only in their creation hook, which sets the kind and its category.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "research/InterType.h"
#include "research/InteractionCategory.h"

class ResearchInterCtrl : public engine::Behaviour {
public:
    // The resource path of the material the world view puts on a part still under construction.
    static constexpr const char* ConstructionMaterialPath = "Material/UpGrade";

    int32_t ID = 0;
    bool IsMeteorite = false;
    InteractionCategory category = InteractionCategory::None;
    engine::Ref<engine::Transform> user;
    engine::Ref<engine::Transform> pathFinder;
    float cooldownTime = 0.0f;
    bool isInCooldown = false;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    float InterMul = 1.0f;
    bool isReady = false;
    bool isCanWalk = false;

    InterType ctrlType() const { return ctrlType_; }
    void SetCtrlType(InterType value) { ctrlType_ = value; }

    // Counts the cooldown down with the frame's game time.
    void Update() override;
    virtual int32_t GetTypePriority() const { return static_cast<int32_t>(ctrlType_); }
    virtual float GetCooldownDuration() const;

    bool IsReady();
    // Ready, nobody using it, not resting. A reservation does not count.
    bool CanUse();
    bool CanPathFinder() const { return pathFinder.Get() == nullptr; }
    bool CanWalk();
    bool IsValidGroundPoint(engine::Vector3 position);

    void SetPathFinder(engine::Transform* finder) { pathFinder = engine::Ref<engine::Transform>(finder); }
    void ReleasePathFinder() { pathFinder.Reset(); }
    void UsePoint(engine::Transform* _user);
    // Only the current user can release the point; it then rests for its kind's cooldown.
    void ReleasePoint(engine::Transform* _user);
    // Forgets readiness, walkability and the cooldown.
    void Reset();

    void StartCooldown(float duration) {
        cooldownTime = duration;
        isInCooldown = true;
    }
    float GetCooldownTime() const { return cooldownTime; }
    bool IsInCooldown() const { return isInCooldown; }
    static InteractionCategory GetCategory(InterType type);
    void SetInterType(InterType type) {
        ctrlType_ = type;
        category = GetCategory(type);
    }
    bool IsCategory(InteractionCategory _category) const { return category == _category; }

protected:
    // The creation hook of a kind: sets its kind and category.
    void Awake() override {}

private:
    InterType ctrlType_ = InterType::None;
};

// The kinds, one per piece of furniture or device.
class DazeCtrl : public ResearchInterCtrl {
public:
    // Size of the spot's marker in the scene editor; nothing at run time.
    float radius = 0.5f;

protected:
    void Awake() override { SetInterType(InterType::Daze); }
    // A daze spot stands on its own and registers itself.
    void OnEnable() override;
};

class ComputerCtrl : public ResearchInterCtrl {
protected:
    void Awake() override { SetInterType(InterType::Computer); }
};

class BedCtrl : public ResearchInterCtrl {
public:
    // Where the sleeper lies: the child "Point".
    engine::Ref<engine::Transform> transSleepPoint;

protected:
    void Awake() override;
};

class PlantCultivationCtrl : public ResearchInterCtrl {
protected:
    void Awake() override { SetInterType(InterType::PlantCultivation); }
};

class BoxCtrl : public ResearchInterCtrl {
protected:
    void Awake() override { SetInterType(InterType::Box); }
};

class CabinetCtrl : public ResearchInterCtrl {
protected:
    void Awake() override { SetInterType(InterType::Cabinet); }
};

class BatteryCtrl : public ResearchInterCtrl {
protected:
    void Awake() override { SetInterType(InterType::Battery); }
};

class WorkbenchCtrl : public ResearchInterCtrl {
protected:
    void Awake() override { SetInterType(InterType::Workbench); }
};
