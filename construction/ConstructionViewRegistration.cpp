/*
 * Registers everything the world templates may name, in one pass: the engine modules first, then
 * the shared UI, the construction components and the research ones. Each string is the name a
 * template uses, so it has to stay in step with the template data even if the C++ class is
 * renamed. Members reach templates only where a Field or Reference entry lists them.
 */
#include "construction/ConstructionViewRegistration.h"

#include "construction/BuildPointCreateMain.h"
#include "construction/BuildUI.h"
#include "construction/HideCtrl.h"
#include "construction/LookAtCameraProxy.h"
#include "construction/MatProxies.h"
#include "construction/MeteoriteLvInfo.h"
#include "construction/MeteoriteLvObj.h"
#include "construction/MeteoriteMergeView.h"
#include "construction/MeteoriteViewProxy.h"
#include "engine/anim/AnimModule.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "framework/FrameworkUiRegistration.h"
#include "research/ResearchRegistration.h"

void RegisterConstructionViewComponents() {
    // The engine modules register their own component types, so a new engine component belongs in
    // its module and not in this list.
    engine::RegisterRenderModule();
    engine::AnimModule::RegisterComponents();
    engine::PhysicsModule::RegisterComponents();
    engine::NavModule::RegisterComponents();
    // UI (the world-space panels and counters) and the named points.
    RegisterFrameworkUiComponents();
    engine::ComponentRegistry::Register<RawMatProxy>("RawMatProxy");
    engine::ComponentRegistry::Register<ProMatProxy>("ProMatProxy");
    engine::ComponentRegistry::Register<MeteoriteLvInfo>("MeteoriteLvInfo")
        .Field("ShowGrey", &MeteoriteLvInfo::ShowGrey);
    // The template key and the member name differ for the group alone; Lv and transMerge use the
    // same word on both sides.
    engine::ComponentRegistry::Register<MeteoriteLvObj>("MeteoriteLvObj")
        // "type" names the component in a template: the group is written as "group".
        .Field("group", &MeteoriteLvObj::type)
        .Field("Lv", &MeteoriteLvObj::Lv)
        .Reference("transMerge", &MeteoriteLvObj::transMerge);
    // goMerge goes through Reference, like transMerge above; the other members exposed in this
    // function go through Field.
    engine::ComponentRegistry::Register<MeteoriteMergeView>("MeteoriteMergeView")
        .Reference("goMerge", &MeteoriteMergeView::goMerge);
    engine::ComponentRegistry::Register<MeteoriteViewProxy>("MeteoriteViewProxy");
    engine::ComponentRegistry::Register<LookAtCameraProxy>("LookAtCameraProxy");
    engine::ComponentRegistry::Register<BuildUIView>("BuildUIView");
    engine::ComponentRegistry::Register<HideCtrl>("HideCtrl");
    engine::ComponentRegistry::Register<AniHideCtrl>("AniHideCtrl");
    engine::ComponentRegistry::Register<SpaceRingHideCtrl>("SpaceRingHideCtrl");
    engine::ComponentRegistry::Register<BuildPointCreateMain>("BuildPointCreateMain")
        .Field("objPoint", &BuildPointCreateMain::objPoint);
    engine::ComponentRegistry::Register<BuildPointCreateProxy>("BuildPointCreateProxy");
    engine::ComponentRegistry::Register<TestDemo>("TestDemo");
    // The research interaction points the furniture pieces carry.
    RegisterResearchComponents();
}
