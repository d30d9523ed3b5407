/*
 * Gives a researcher its visible body: SetName swaps in a pooled model for a profile and looks up
 * the parts that other code uses, such as the animator, the bar's anchor and the hand-held
 * computer. The animation and computer calls work on those references and do nothing while they
 * are empty. OnReset returns the model to the pool.
 */
#include "research/ResearcherView.h"

#include <map>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ObjectPool.h"
#include "workers/BackpackProxy.h"

namespace {

const std::map<std::string, std::string>& ModelTable() {
    static const std::map<std::string, std::string> table = {
        {"James", "Researchers_M1"},   {"Robert", "Researchers_M2"},   {"Michael", "Researchers_M3"},
        {"William", "Researchers_M4"}, {"David", "Researchers_M5"},    {"Richard", "Researchers_M6"},
        {"Mary", "Researchers_F1"},    {"Patricia", "Researchers_F2"}, {"Jennifer", "Researchers_F3"},
        {"Linda", "Researchers_F4"},   {"Elizabeth", "Researchers_F5"}};
    return table;
}

constexpr const char* HeadPath =
    "mixamorig_Hips/mixamorig_Spine/mixamorig_Spine1/mixamorig_Spine2/mixamorig_Neck/mixamorig_Head";
constexpr const char* ComputerPath =
    "mixamorig_Hips/mixamorig_Spine/mixamorig_Spine1/mixamorig_Spine2/mixamorig_LeftShoulder/"
    "mixamorig_LeftArm/"
    "mixamorig_LeftForeArm/mixamorig_LeftHand/mixamorig_LeftHandIndex1/Flat";

}  // namespace

ResearcherView* ResearcherView::CreateResearcherView() {
    engine::GameObject* go = engine::GameObject::Create("ResearcherView");
    return go->AddComponent<ResearcherView>();
}

// An unknown profile gives an empty string, which SetName takes as the sign to use DefaultModel.
std::string ResearcherView::ModelName(const std::string& profileId) {
    auto hit = ModelTable().find(profileId);
    return hit != ModelTable().end() ? hit->second : std::string();
}

void ResearcherView::SetName(const std::string& profileId) {
    // The same profile is skipped only while its model is alive; if the model is gone or could not
    // be fetched, the call tries again.
    if (profileId == strName && transModel) return;
    // The old model goes back to the pool before a new one is taken, so the view holds at most
    // one.
    if (transModel) ObjectPool::Instance().Recycle(transModel->gameObject(), true);
    transModel.Reset();
    strName = profileId;
    std::string model = ModelName(profileId);
    if (model.empty()) {
        // The set is shared by all views, so an unknown profile is warned about once and not for
        // each researcher.
        static std::set<std::string> told;
        if (told.insert(profileId).second)
            engine::Log::Warning("ResearcherView: no model for profile \"" + profileId + "\", showing " +
                                 DefaultModel);
        model = DefaultModel;
    }
    engine::GameObject* go = ObjectPool::Instance().Get(ModelFolder, model, transform(), true);
    if (go == nullptr) return;
    engine::Transform* t = go->transform();
    transModel = engine::Ref<engine::Transform>(t);
    // A pooled model may keep the placement of its last use, so it is reset relative to this view.
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    _animator = engine::Ref<engine::Animator>(go->GetComponent<engine::Animator>());
    // A part the model lacks leaves an empty reference, which users must check, as EnterThings
    // does for the bar's anchor.
    transSchedulePoint = engine::Ref<engine::Transform>(t->Find("ScheduleR"));
    transCoinCountPoint = engine::Ref<engine::Transform>(t->Find("coinCount"));
    transComputer = engine::Ref<engine::Transform>(t->Find(ComputerPath));
    transHead = engine::Ref<engine::Transform>(t->Find(HeadPath));
    meshHeadList.clear();
    if (engine::Transform* head = transHead.Get()) {
        // Looks at direct children of the head only; meshes nested deeper are not collected.
        for (int32_t i = 0; i < head->childCount(); ++i) {
            if (auto* mesh = head->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>())
                meshHeadList.emplace_back(mesh);
        }
    }
    // The smoke list is rebuilt from the direct children of the backpack and stays empty for a
    // model without one.
    parSmoke.clear();
    if (auto* backpack = go->GetComponentInChildren<BackpackProxy>(true)) {
        engine::Transform* pack = backpack->transform();
        for (int32_t i = 0; i < pack->childCount(); ++i) {
            if (auto* smoke = pack->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>())
                parSmoke.emplace_back(smoke);
        }
    }
    transShadow = engine::Ref<engine::Transform>(t->Find("shadow"));
    // The pooled model may come back with its computer still showing.
    ShowComputer(false);
}

void ResearcherView::SetAnimatorTrigger(const std::string& trigger) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void ResearcherView::SetAnimatorTrigger(const std::string& trigger, int32_t id) {
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr) return;
    // The integer parameter is named after the trigger plus "ID" and is set first, so the id is in
    // place when the trigger fires.
    animator->SetInteger(trigger + "ID", id);
    animator->SetTrigger(trigger);
}

void ResearcherView::SetAnimatorFloat(const std::string& name, float value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(name, value);
}

void ResearcherView::ShowComputer(bool show) {
    if (engine::Transform* device = transComputer.Get()) device->gameObject()->SetActive(show);
}

// Clearing the name as well as the model makes the next SetName load a model even for the same
// profile.
void ResearcherView::OnReset() {
    strName.clear();
    if (transModel) ObjectPool::Instance().Recycle(transModel->gameObject(), true);
    transModel.Reset();
    _animator.Reset();
    meshHeadList.clear();
    parSmoke.clear();
}
