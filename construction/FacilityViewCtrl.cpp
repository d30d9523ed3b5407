/*
 * Keeps at most one view per facility type in ViewDic and makes it on demand: GetView finds the
 * scene object, then CreateView wraps it in a view class, binds the data and stores it. SetData
 * has to supply a FacilityInfo first, because without one GetView can return only views that are
 * already stored. Events about a construction unit find their view through ViewOfUnit, so an event
 * can itself cause a view to be made. ClearData undoes all of this and must run before the
 * controller is given another world's data, or the old views would be returned again.
 */
#include "construction/FacilityViewCtrl.h"

#include <string>

#include "construction/BattleMgr.h"
#include "construction/BuildItemData.h"
#include "construction/ChipMachineView.h"
#include "construction/FacilityData.h"
#include "construction/FacilityInfo.h"
#include "construction/FactoryView.h"
#include "construction/LiftPlatformView.h"
#include "construction/MachineView.h"
#include "construction/PortalView.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Log.h"
#include "framework/LocalAssetMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"

namespace {

// Point types stand in the world's own hierarchy. GetView therefore looks them up instead of
// asking the pool, and SetData makes their views whatever their lock state.
bool IsPoint(FacilityType type) {
    return type == FacilityType::AlloyPoint || type == FacilityType::ChipPoint ||
           type == FacilityType::EnergyBarPoint;
}

// Built on first use and shared by every controller, so templates stay cached when one world view
// is replaced by another.
std::map<std::pair<FacilityType, int32_t>, engine::Ref<engine::GameObjectTemplate>>& facModelObj() {
    static std::map<std::pair<FacilityType, int32_t>, engine::Ref<engine::GameObjectTemplate>> cache;
    return cache;
}

}  // namespace

// A null world is accepted: transform is then null too, and GetView returns null instead of making
// a view.
FacilityViewCtrl::FacilityViewCtrl(engine::GameObject* world, FactoryView* owner)
    : gameObject(world), transform(world != nullptr ? world->transform() : nullptr), factoryView(owner) {}

FacilityViewCtrl::~FacilityViewCtrl() = default;

void FacilityViewCtrl::SetData(FacilityInfo* info) {
    // Stored before the loop because GetView reads facilityInfo to find each facility's data.
    facilityInfo = info;
    if (info != nullptr) {
        for (const auto& [type, facility] : info->FacilityDataDic) {
            // The tests run left to right, so the build state is read only for a non-point
            // facility that is still locked. One whose construction has left the Lock state gets
            // its view even then.
            if (IsPoint(type) || facility->IsUnlock() ||
                facility->buildItemData()->State() != BuildingState::Lock)
                GetView(type);
        }
    }
    // Sent after the loop so that the scan is requested with the facilities already in place. It
    // is sent for a null info as well.
    Send::SendMsg(SendType::Scan);
}

FacilityView* FacilityViewCtrl::GetView(FacilityType type) {
    auto found = ViewDic.find(type);
    // A stored view is returned as it is, without binding its data again, and even when
    // facilityInfo is null.
    if (found != ViewDic.end()) return found->second.get();
    if (facilityInfo == nullptr) return nullptr;
    FacilityData* facility = facilityInfo->GetFacilityDataByFacilityType(type);
    if (facility == nullptr) {
        engine::Log::Error("FacilityViewCtrl: the world has no facility " + std::string(EnumName(type)));
        return nullptr;
    }
    engine::Transform* world = transform.Get();
    if (world == nullptr) return nullptr;
    engine::GameObject* go = nullptr;
    // This one text is the child name of a point, the name of the placement point and the stem of
    // the pooled template name, so a change in what EnumName returns must be matched in the scene
    // and the assets.
    const std::string typeName(EnumName(type));
    if (IsPoint(type)) {
        engine::Transform* point = world->Find("Core platform/Core platform/" + typeName);
        if (point == nullptr) {
            engine::Log::Error("FacilityViewCtrl: no \"Core platform/Core platform/" + typeName + "\" in " +
                               world->gameObject()->name());
            return nullptr;
        }
        go = point->gameObject();
    } else {
        // The place comes first: a facility whose named point is missing gets no view (and takes nothing
        // from the pool).
        Tarvik::PointProxy* place = factoryView != nullptr && factoryView->pointMgr
                                        ? factoryView->pointMgr->GetPointProxy(typeName)
                                        : nullptr;
        if (place == nullptr) {
            engine::Log::Error("FacilityViewCtrl: no point \"" + typeName +
                               "\" to place the facility at; no view");
            return nullptr;
        }
        // The first model step is always the one requested here: a type named Portal asks the pool
        // for "Portal_1", whatever level the facility has reached.
        go = ObjectPool::Instance().Get("Facility", typeName + "_1", world, false);
        if (go == nullptr) return nullptr;
        go->transform()->SetPosition(place->Position());
        go->transform()->SetEulerAngles(place->EularAngles());
        // Only pooled objects are recorded. Points belong to the scene, and leaving them out of
        // this map is what keeps ClearData from recycling them.
        DicFacilityObj[type] = go->transform();
    }
    FacilityView* view = CreateView(facility, go);
    return view;
}

// The view class follows the type in the facility's table row. Types without a case of their own
// get the plain FacilityView.
FacilityView* FacilityViewCtrl::CreateView(FacilityData* facility, engine::GameObject* go) {
    if (facility == nullptr) return nullptr;
    const FacilityType type = facility->RefData->FacilityType;
    auto found = ViewDic.find(type);
    if (found != ViewDic.end()) {
        // An existing view is bound to the new data and keeps its own scene object; the object
        // passed in is not used.
        found->second->SetData(facility);
        return found->second.get();
    }
    std::unique_ptr<FacilityView> view;
    switch (type) {
        case FacilityType::AlloyPoint:
        case FacilityType::ChipPoint:
        case FacilityType::EnergyBarPoint:
            view = std::make_unique<LiftPlatformView>(go);
            break;
        case FacilityType::PressingMachine:
        case FacilityType::PunchingMachine:
        case FacilityType::FortifyMachine:
            view = std::make_unique<MachineView>(go);
            break;
        case FacilityType::Portal:
            view = std::make_unique<PortalView>(go);
            break;
        case FacilityType::PackagingMachine:
        case FacilityType::UpdaterMachine:
            view = std::make_unique<ChipMachineView>(go);
            break;
        default:
            view = std::make_unique<FacilityView>(go);
            break;
    }
    // Init comes before SetData, so a view can rely on its own setup when the data arrives. It is
    // stored only after both have returned, so a lookup in ViewDic during either call does not
    // find it.
    view->Init();
    view->SetData(facility);
    // Taken before the move, which leaves the unique_ptr empty. ViewDic owns the view, so callers
    // may use the returned pointer only until ClearData.
    FacilityView* raw = view.get();
    ViewDic[type] = std::move(view);
    return raw;
}

void FacilityViewCtrl::ClearData() {
    // Views let go of their data while their scene objects are still out of the pool; recycling
    // first would have them clean up on objects already handed back.
    for (auto& [type, view] : ViewDic)
        view->ClearData();
    ViewDic.clear();
    for (auto& [type, obj] : DicFacilityObj) {
        // The reference is null if the scene object is already gone. The HasInstance test keeps a
        // teardown that outlives the pool from reaching for it.
        if (engine::Transform* t = obj.Get(); t != nullptr && ObjectPool::HasInstance())
            ObjectPool::Instance().Recycle(t->gameObject(), false);
    }
    DicFacilityObj.clear();
}

// Units that are not facilities give null, so the handlers below can be called with any unit. A
// facility without a view gets one here through GetView.
FacilityView* FacilityViewCtrl::ViewOfUnit(BuildItemData* unit) {
    if (unit == nullptr || facilityInfo == nullptr || unit->GetBuildType() != BuildType::Facility)
        return nullptr;
    FacilityData* facility = facilityInfo->GetBuildingDataFromBuildItem(unit);
    if (facility == nullptr) return nullptr;
    return GetView(facility->RefData->FacilityType);
}

void FacilityViewCtrl::RefreshBuildStateView(BuildItemData* unit) {
    if (FacilityView* view = ViewOfUnit(unit)) view->RefreshView();
}

void FacilityViewCtrl::OnBuildCurrencyChange(BuildItemData* unit) {
    if (FacilityView* view = ViewOfUnit(unit)) {
        // A view may have no build panel, so the panel is tested separately from the view.
        if (BuildUI* panel = view->buildUI()) panel->RefreshCurrency();
    }
}

void FacilityViewCtrl::OnWaitBuildTimeChange(BuildItemData* unit) {
    if (FacilityView* view = ViewOfUnit(unit)) {
        if (BuildUI* panel = view->buildUI()) panel->RefreshBuildTime();
    }
}

void FacilityViewCtrl::OnCheckBuildEnd(BuildItemData* unit) {
    if (FacilityView* view = ViewOfUnit(unit)) view->EndBuild();
}

void FacilityViewCtrl::OnShowBuildUI(BuildItemData* unit) {
    // The type in the unit's build data is tested here, in addition to the unit's own type tested
    // by ViewOfUnit; both must say Facility for the panel to open.
    if (unit == nullptr || unit->buildData == nullptr || unit->buildData->BuildType() != BuildType::Facility)
        return;
    if (FacilityView* view = ViewOfUnit(unit)) {
        if (BuildUI* panel = view->buildUI()) panel->ShowUI();
    }
}

void FacilityViewCtrl::OnRefreshResourcesCount() {
    for (FacilityType type :
         {FacilityType::AlloyPoint, FacilityType::ChipPoint, FacilityType::EnergyBarPoint}) {
        // Looks in the map directly instead of calling GetView, so a changed count refreshes
        // existing views and never creates one.
        auto found = ViewDic.find(type);
        if (found != ViewDic.end()) found->second->RefreshView();
    }
}

void FacilityViewCtrl::OnHideBuildUIAll() {
    if (facilityInfo == nullptr) return;
    // Walks the data and not ViewDic, because GetView may add to ViewDic during the loop. A locked
    // facility is therefore also placed in the world by this call.
    for (const auto& [type, facility] : facilityInfo->FacilityDataDic) {
        if (FacilityView* view = GetView(type)) {
            if (BuildUI* panel = view->buildUI()) panel->HideUI();
        }
    }
}

void FacilityViewCtrl::AddBaseMat() {
    for (FacilityType type : {FacilityType::AlloyPoint, FacilityType::ChipPoint}) {
        // The cast gives null both for a missing view and for one of another class, so either is
        // skipped.
        if (auto* lift = dynamic_cast<LiftPlatformView*>(GetView(type))) lift->AddBaseMat();
    }
}

void FacilityViewCtrl::Update() {
    if (!BattleMgr::Instance().IsPlay()) return;
    for (auto& [type, view] : ViewDic) {
        // The build state decides here, not the unlock flag: a facility that is unlocked but still
        // in state Lock has a view from SetData, yet is not ticked.
        if (view->facilityData != nullptr &&
            view->facilityData->buildItemData()->State() != BuildingState::Lock)
            view->Update();
    }
}

const engine::GameObjectTemplate* FacilityViewCtrl::GetModelObj(FacilityType type, int32_t step) {
    auto& cache = facModelObj();
    const auto key = std::make_pair(type, step);
    auto found = cache.find(key);
    // An entry counts only while its reference still resolves. A failed load is stored as null,
    // fails this test and is tried again on the next call.
    if (found != cache.end() && found->second.Get() != nullptr) return found->second.Get();
    // Type Portal with step 2, for example, loads "Facility/Portal_2".
    engine::GameObjectTemplate* model = LocalAssetMgr::Instance().Load_Prefab(
        "Facility/" + std::string(EnumName(type)) + "_" + std::to_string(step));
    cache[key] = model;
    return model;
}

// Reads the mesh name from the template's JSON, so no scene object has to be created to learn it.
engine::Mesh* FacilityViewCtrl::TemplateMesh(const engine::GameObjectTemplate* from,
                                             const std::string& childPath) {
    if (from == nullptr) return nullptr;
    const engine::JsonValue* node = from->FindChild(childPath);
    if (node == nullptr || !node->is_object()) return nullptr;
    auto components = node->find("components");
    if (components == node->end() || !components->is_array()) return nullptr;
    for (const auto& component : *components) {
        auto type = component.find("type");
        auto mesh = component.find("mesh");
        // Both values must be strings before they are read as such below; a component without a
        // type or a mesh is passed over and the search goes on.
        if (type == component.end() || mesh == component.end() || !type->is_string() || !mesh->is_string())
            continue;
        // The first matching component decides, and later ones are not looked at.
        if (type->get<std::string>() == "MeshFilter")
            return engine::Mesh::Primitive(mesh->get<std::string>());
    }
    return nullptr;
}
