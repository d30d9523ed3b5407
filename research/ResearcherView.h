#pragma once
// The model holder of a researcher: an object "ResearcherView" under the researcher's walking model (or
// under a place of the new-researchers window) that shows the model of a profile, taken from the pool folder
// "Worker/Research/People", and drives its animator, its hand-held device and its head materials.
//
// A profile without a model of its own is logged once and shown with the first male model, so a researcher
// is never invisible.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

class ResearcherView : public engine::Behaviour {
public:
    static constexpr const char* Anim_Idle_Trigger = "Idle";
    static constexpr const char* Anim_Walk_Trigger = "Walk";
    static constexpr const char* Anim_Sleep_Trigger = "Sleep";
    static constexpr const char* Anim_Use_Trigger = "Use";
    static constexpr const char* Anim_Waving_Trigger = "Waving";
    static constexpr int32_t Anim_Use_Trigger_Fiddle = 1;
    static constexpr int32_t Anim_Use_Trigger_Computer = 2;
    static constexpr int32_t Anim_Use_Trigger_Plant = 3;
    static constexpr const char* ModelFolder = "Worker/Research/People";
    // The model shown for a profile the model table does not know.
    static constexpr const char* DefaultModel = "Researchers_M1";

    // A new object "ResearcherView" with the component, at the scene root.
    static ResearcherView* CreateResearcherView();
    // The model template of a profile id; empty for an unknown one.
    static std::string ModelName(const std::string& profileId);

    // Shows the model of the profile (nothing when it already shows it). It hides the component's own
    // `SetName` on purpose: on a researcher's view, a name is the profile whose model it shows.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    void SetName(const std::string& profileId);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    void SetAnimatorTrigger(const std::string& trigger);
    // Sets the integer trigger + "ID", then fires the trigger.
    void SetAnimatorTrigger(const std::string& trigger, int32_t id);
    void SetAnimatorFloat(const std::string& name, float value);
    void ShowComputer(bool show);
    // The model goes back to the pool.
    void OnReset();

    engine::Ref<engine::Transform> transModel;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> transSchedulePoint;
    engine::Ref<engine::Transform> transCoinCountPoint;
    engine::Ref<engine::Transform> transHead;
    std::vector<engine::Ref<engine::MeshRenderer>> meshHeadList;
    std::vector<engine::Ref<engine::ParticleSystem>> parSmoke;
    engine::Ref<engine::Transform> transShadow;
    engine::Ref<engine::Transform> transComputer;
    std::string strName;
};
