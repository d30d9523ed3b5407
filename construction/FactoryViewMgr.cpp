/*
 * Builds and keeps the world views and passes construction messages on to the controllers of the
 * current one. `Init` makes the first view and registers the handlers; from then on most work
 * arrives as messages. Handlers reach the views through `currentFactoryView`, by way of
 * `Facilities` and `Buildings`, which give null while no view is set, so the construction handlers
 * skip their work then. `CreateView` binds a world to the view of its theme. `NextFactor` clears
 * the old view before it binds the next world, since two worlds of one theme share a view. Sky
 * materials and planet backdrops are cached here too and outlive a world change.
 */
#include "construction/FactoryViewMgr.h"

#include <cmath>
#include <string>

#include "construction/BuildingViewCtrl.h"
#include "construction/ConstructionViewRegistration.h"
#include "construction/FacilityView.h"
#include "construction/FactoryMgr.h"
#include "construction/MachineView.h"
#include "construction/RefMap.h"
#include "construction/TaskMgr.h"
#include "construction/UpGradeMaterial.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/RenderSettings.h"
#include "framework/CoDelegator.h"
#include "framework/EMath.h"
#include "framework/Launch.h"
#include "framework/LocalAssetMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "publisher/services/SDKBundle.h"
#include "screens/ADRewardMgr.h"
#include "screens/MainWindow.h"
#include "screens/PlanetMgr.h"
#include "screens/TopDataWindow.h"

namespace {

// The types `RemoveWaitWorker` visits; a machine type missing from this table would not be told
// that a worker has gone.
constexpr FacilityType Machines[] = {FacilityType::PressingMachine, FacilityType::PunchingMachine,
                                     FacilityType::FortifyMachine, FacilityType::PackagingMachine,
                                     FacilityType::UpdaterMachine};

// Reads the unit at index 0 of a message. A failed read and a stored null both give null, and the
// handlers pass the result on as it is, so the controllers see null in both cases.
BuildItemData* UnitOf(const MsgArgs& args, SendType kind) {
    auto unit = Send::Read<BuildItemData*>(args, 0, kind);
    return unit ? *unit : nullptr;
}

// The routine behind `Scan`. The wait lets changes made later in the same frame settle before the
// graph is read. The active graph is looked up after the wait, so if another view is bound in
// between, its graph is the one scanned.
engine::Routine ScanNextFrame(FactoryViewMgr* mgr) {
    co_await engine::NextFrame{};
    if (engine::NavGraph* graph = engine::NavGraph::Active()) graph->Scan();
    mgr->scanCount += 1;
    // Emptied last, so that `Scan` can tell a waiting routine from one that has already run.
    mgr->coScan = {};
}

}  // namespace

FactoryViewMgr::~FactoryViewMgr() {
    // The handlers are registered with this object's address, so they have to go before it does.
    ClearMsg();
}

// Themes without a map row share the default template, yet `CreateView` still keeps a separate
// view for each, filed under its own theme id.
std::string FactoryViewMgr::WorldTemplateName(int32_t factoryId) {
    const RefMap* row = RefMap::cacheMap.Find(factoryId);
    return row != nullptr ? row->MapName : std::string(DefaultWorldTemplate);
}

// The component types are registered before the world's view is made from its template. The scan
// is asked for after the view is bound, and runs a frame later on that view's graph.
void FactoryViewMgr::Init() {
    RegisterConstructionViewComponents();
    InitWorld();
    InitMsg();
    Scan();
    ShowPlanet(PlanetMgr::Instance().PlanetType(), true);
}

void FactoryViewMgr::InitWorld() {
    FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    if (world == nullptr) return;
    // The current view is replaced only by a real result. `CreateView` also returns null when this
    // world was the last one built, as on a second `Init`, and the view in use then has to stay.
    if (FactoryView* view = CreateView(world, world->FactoryID, nullptr)) currentFactoryView = view;
}

// A null result covers a missing world, the world built last and a scene that cannot be had. The
// caller cannot tell these apart, so it decides for itself what null means: `InitWorld` keeps its
// view, `NextFactor` drops it.
FactoryView* FactoryViewMgr::CreateView(FactoryInfo* world, int32_t factoryId,
                                        const std::function<void()>& callback) {
    if (world == nullptr || world == lastFactoryInfo) return nullptr;
    lastFactoryInfo = world;
    auto found = factoryViewDic.find(factoryId);
    FactoryView* view = nullptr;
    if (found != factoryViewDic.end()) {
        view = found->second.get();
    } else {
        // The pool takes the folder first and the template second: theme 3 without a map row asks
        // for "World_3" and "Factory_1_1".
        engine::GameObject* go = ObjectPool::Instance().Get("World_" + std::to_string(factoryId),
                                                            WorldTemplateName(factoryId), false);
        if (go == nullptr) {
            engine::Log::Error("FactoryViewMgr: no world scene for theme " + std::to_string(factoryId));
            return nullptr;
        }
        auto made = std::make_unique<FactoryView>(go);
        view = made.get();
        // The dictionary owns the view; `currentFactoryView` and the returned pointer only borrow
        // it, so an entry must not be removed while either is in use.
        factoryViewDic[factoryId] = std::move(made);
    }
    // Runs for a kept view as well: the view may still be bound to another world of the theme, and
    // this call is what moves it over.
    view->SetData(world, callback);
    ChangeSky(world->WorldID);
    return view;
}

void FactoryViewMgr::ChangeSky(int32_t worldId) {
    // World ids from 1 upwards alternate between two skies: 1 gives 1, 2 gives 2, and 3 gives (3 -
    // 1) % 2 + 1 = 1.
    const int32_t skyId = (worldId - 1) % 2 + 1;
    auto found = DicSkyMat.find(skyId);
    if (found == DicSkyMat.end()) {
        engine::Material* source =
            LocalAssetMgr::Instance().Load_Material("SkyBox_0" + std::to_string(skyId));
        // The sky in place stays when the material is missing. Nothing is cached, so the next
        // change to this sky tries the load again.
        if (source == nullptr) return;
        // `UpdateSky` writes rotation and exposure into the active sky every frame; the copy keeps
        // those writes off the loaded asset.
        found = DicSkyMat.emplace(skyId, engine::Material::Copy(*source)).first;
    }
    // Only a raw pointer is handed over, so the entry in `DicSkyMat` has to live as long as the
    // sky is in use.
    Tarvik::EMath::ChangeSkybox(found->second.get());
}

void FactoryViewMgr::Update() {
    if (currentFactoryView != nullptr) currentFactoryView->Update();
    UpdateSky();
}

// With the default speeds a full turn takes 360 / 0.3 = 1200 seconds. The exposure moves by 0.1 a
// second between 0.6 and 1.4, so it reaches 1.4 after 8 seconds and is back at 0.6 after 16.
void FactoryViewMgr::UpdateSky() {
    engine::Material* sky = engine::RenderSettings::skybox();
    if (sky == nullptr) return;
    const double now = engine::Time::time();
    const auto time = static_cast<float>(now);
    // The turn wraps at a full circle, so it keeps its precision however long the game runs.
    sky->SetFloat("_Rotation", static_cast<float>(std::fmod(now * rotationSpeed, 360.0)));
    sky->SetFloat("_Exposure",
                  minExposure + engine::Mathf::PingPong(time * exposureSpeed, maxExposure - minExposure));
}

// A waiting scan is stopped and started afresh, so a request that comes before it has run moves
// the scan to one frame after the latest request.
void FactoryViewMgr::Scan() {
    if (coScan) CoDelegator::StopRoutine(coScan);
    coScan = CoDelegator::StartRoutine(ScanNextFrame(this));
}

// Looked up anew at each use, because `NextFactor` swaps the current view; do not hold the pointer
// across a world change.
FacilityViewCtrl* FactoryViewMgr::Facilities() const {
    return currentFactoryView != nullptr ? currentFactoryView->facilityViewCtrl.get() : nullptr;
}

FacilityView* FactoryViewMgr::GetViewFromEnumCurrencyState(EnumCurrencyType mat) {
    return GetViewFromFacilityType(Util::GetFacilityType(mat));
}

FacilityView* FactoryViewMgr::GetViewFromFacilityType(FacilityType type) {
    FacilityViewCtrl* facilities = Facilities();
    return facilities != nullptr ? facilities->GetView(type) : nullptr;
}

BuildingViewCtrl* FactoryViewMgr::Buildings() const {
    return currentFactoryView != nullptr ? currentFactoryView->buildingViewCtrl.get() : nullptr;
}

// `GetView` may make the building's views, which is why `OnRefreshBuildingView` searches `ViewDic`
// instead of calling this.
BuildingView* FactoryViewMgr::GetViewFromBuildingItemType(BuildingUnlockedItem item) {
    BuildingViewCtrl* buildings = Buildings();
    return buildings != nullptr ? buildings->GetView(item) : nullptr;
}

// Jobs of a kind other than `Facility` or `Building` are ignored without a log.
void FactoryViewMgr::ShowBuildUI(IBuildData* buildData) {
    if (buildData == nullptr) return;
    if (buildData->BuildType() == BuildType::Facility) {
        if (FacilityViewCtrl* facilities = Facilities())
            facilities->OnShowBuildUI(buildData->buildItemData());
    } else if (buildData->BuildType() == BuildType::Building) {
        if (BuildingViewCtrl* buildings = Buildings()) buildings->OnShowBuildUI(buildData->buildItemData());
    }
}

// Repeats the early checks of `NextFactor` and adds the test for a view. `NextFactor` learns
// whether there is a view only after the old world is cleared and the new ids are saved, so
// callers ask here first.
bool FactoryViewMgr::CanChangeWorld() {
    if (inChange) return false;
    FactoryInfo* next = FactoryMgr::Instance().GetNextFactory();
    if (next == nullptr || next->WorldID == 0) return false;
    if (factoryViewDic.count(next->FactoryID) != 0) return true;
    // Joins the same folder and template that `CreateView` gives the pool, for example
    // "World_3/Factory_1_1"; the two places have to change together.
    const std::string path =
        "World_" + std::to_string(next->FactoryID) + "/" + WorldTemplateName(next->FactoryID);
    return LocalAssetMgr::Instance().Load_Prefab(path) != nullptr;
}

void FactoryViewMgr::NextFactor() {
    if (inChange) return;
    FactoryMgr& factories = FactoryMgr::Instance();
    FactoryInfo* next = factories.GetNextFactory();
    if (next == nullptr || next->WorldID == 0) return;
    // Set after the last early return: leaving the method between here and the end would block
    // every later world change.
    inChange = true;

    // The boot object runs the reset and start passes; without one (a view-only host) they are skipped
    // rather than a boot object being made in the middle of the change.
    const bool hasBoot =
        Engine::Launch::HasInstance() || engine::Object::FindObjectOfType<Engine::Launch>() != nullptr;
    Engine::Launch* boot = hasBoot ? &Engine::Launch::Instance() : nullptr;
    if (boot == nullptr)
        engine::Log::Warning("FactoryViewMgr: no boot object; the world change skips its passes");
    if (boot != nullptr) boot->OnReset();
    if (currentFactoryView != nullptr) {
        currentFactoryView->HideBuildUI();
        // Needed even when the next world has the same theme, because `CreateView` then binds this
        // very view object again.
        currentFactoryView->ClearData();
    }
    TaskMgr::Instance().ClearData();
    CoDelegator::Instance().StopAllCoroutines();
    // Stopping all routines also ends a scan that was still waiting, so its handle is emptied;
    // otherwise the next `Scan` would try to stop a routine that is gone.
    coScan = {};

    // Both ids are set before the refresh, so that it does not work with the world of one and the
    // theme of the other.
    factories.SetCurWorldID(next->WorldID);
    factories.SetCurFactoryID(next->FactoryID);
    factories.RefreshCurFactoryInfo();
    next->UnLockWorld();

    FactoryView* view = CreateView(next, next->FactoryID, nullptr);
    if (view == nullptr)
        engine::Log::Error("FactoryViewMgr: world " + std::to_string(next->WorldID) + " has no view");
    // Unlike in `InitWorld`, null is stored too. The old view has been cleared, and with no
    // current view the steps below and later messages skip their view work instead of reaching an
    // unbound one.
    currentFactoryView = view;

    ADRewardMgr::Instance().Clear();
    // Has to follow the assignment of the current view, which `Facilities` reads; earlier, the
    // points would go to the old view's controller.
    if (FacilityViewCtrl* facilities = Facilities()) facilities->AddBaseMat();
    if (boot != nullptr) boot->OnStart();

    WindowMgr& windows = WindowMgr::Instance();
    windows.CloseGroupWindow(0);
    windows.OpenWindow<MainWindow>();
    windows.OpenWindow<TopDataWindow>();
    if (MainWindow* main = MainWindow::Instance()) main->RefreshView();

    Send::SendMsg(SendType::MoveCameraLook, engine::Vector3(ArriveLookX, ArriveLookY, ArriveLookZ),
                  std::string("FactoryViewMgr"));
    SDKBundle::LevelTotalEvent();
    changeCount += 1;
    inChange = false;
}

void FactoryViewMgr::RemoveWaitWorker(ITaskWorker* worker) {
    for (FacilityType type : Machines) {
        // The cast gives null both for a facility without a view and for one that is no machine,
        // so either is passed over.
        if (auto* machine = dynamic_cast<MachineView*>(GetViewFromFacilityType(type)))
            machine->RemoveWaitWorker(worker);
    }
}

// A material whose facility has no view, or is no machine, counts as not reserved.
bool FactoryViewMgr::GetMatWait(EnumCurrencyType mat) {
    auto* machine = dynamic_cast<MachineView*>(GetViewFromEnumCurrencyState(mat));
    return machine != nullptr && machine->IsWaitMax(nullptr);
}

engine::Material* FactoryViewMgr::matUp() {
    return UpGradeMaterial::Instance().matUp();
}

void FactoryViewMgr::InitMsg() {
    // Keeps a second `Init` from registering each handler twice, which would run it twice per
    // message. `ClearMsg` resets the flag, so registering again after it works.
    if (msgRegistered_) return;
    msgRegistered_ = true;
    Send::RegisterMsg(SendType::BuildTaskFinish, {this, &FactoryViewMgr::OnCheckBuildEnd});
    Send::RegisterMsg(SendType::WaitBuildTimeChange, {this, &FactoryViewMgr::OnWaitBuildTimeChange});
    Send::RegisterMsg(SendType::BuildCurrencyChange, {this, &FactoryViewMgr::OnBuildCurrencyChange});
    Send::RegisterMsg(SendType::RefreshResourcesCount, {this, &FactoryViewMgr::OnRefreshResourcesCount});
    Send::RegisterMsg(SendType::RefreshBuildStateView, {this, &FactoryViewMgr::RefreshBuildStateView});
    Send::RegisterMsg(SendType::Scan, {this, &FactoryViewMgr::OnScan});
    Send::RegisterMsg(SendType::NextWorld, {this, &FactoryViewMgr::OnNextWorld});
    Send::RegisterMsg(SendType::RefreshFacilityView, {this, &FactoryViewMgr::OnRefreshFacilityView});
    Send::RegisterMsg(SendType::RefreshBuildingView, {this, &FactoryViewMgr::OnRefreshBuildingView});
    Send::RegisterMsg(SendType::RefreshDaily, {this, &FactoryViewMgr::RefreshDaily});
    Send::RegisterMsg(SendType::RefreshPlanetView, {this, &FactoryViewMgr::RefreshPlanetView});
}

void FactoryViewMgr::ClearMsg() {
    if (!msgRegistered_) return;
    msgRegistered_ = false;
    // When the message hub is already gone, as can happen at shutdown, it is not made again just
    // to unregister from it.
    if (Send::HasInstance()) Send::UnregisterAll(this);
}

// The unit goes to both controllers, facilities first, without a look at which side it belongs to.
// The other handlers that read a unit do the same.
void FactoryViewMgr::OnCheckBuildEnd(const MsgArgs& args) {
    BuildItemData* unit = UnitOf(args, SendType::BuildTaskFinish);
    if (FacilityViewCtrl* facilities = Facilities()) facilities->OnCheckBuildEnd(unit);
    if (BuildingViewCtrl* buildings = Buildings()) buildings->OnCheckBuildEnd(unit);
}

void FactoryViewMgr::OnWaitBuildTimeChange(const MsgArgs& args) {
    BuildItemData* unit = UnitOf(args, SendType::WaitBuildTimeChange);
    if (FacilityViewCtrl* facilities = Facilities()) facilities->OnWaitBuildTimeChange(unit);
    if (BuildingViewCtrl* buildings = Buildings()) buildings->OnWaitBuildTimeChange(unit);
}

void FactoryViewMgr::OnBuildCurrencyChange(const MsgArgs& args) {
    BuildItemData* unit = UnitOf(args, SendType::BuildCurrencyChange);
    if (FacilityViewCtrl* facilities = Facilities()) facilities->OnBuildCurrencyChange(unit);
    if (BuildingViewCtrl* buildings = Buildings()) buildings->OnBuildCurrencyChange(unit);
}

void FactoryViewMgr::OnRefreshResourcesCount(const MsgArgs& /*args*/) {
    if (FacilityViewCtrl* facilities = Facilities()) facilities->OnRefreshResourcesCount();
}

void FactoryViewMgr::RefreshBuildStateView(const MsgArgs& args) {
    BuildItemData* unit = UnitOf(args, SendType::RefreshBuildStateView);
    if (FacilityViewCtrl* facilities = Facilities()) facilities->RefreshBuildStateView(unit);
    if (BuildingViewCtrl* buildings = Buildings()) buildings->RefreshBuildStateView(unit);
}

void FactoryViewMgr::OnScan(const MsgArgs& /*args*/) {
    Scan();
}

void FactoryViewMgr::OnRefreshFacilityView(const MsgArgs& args) {
    auto type = Send::Read<FacilityType>(args, 0, SendType::RefreshFacilityView);
    if (!type) return;
    if (FacilityView* view = GetViewFromFacilityType(*type)) {
        view->RefreshView();
        view->RefreshGraph();
    }
}

void FactoryViewMgr::OnRefreshBuildingView(const MsgArgs& args) {
    auto item = Send::Read<BuildingUnlockedItem>(args, 0, SendType::RefreshBuildingView);
    if (!item) return;
    BuildingViewCtrl* buildings = Buildings();
    if (buildings == nullptr) return;
    // Only a part that has a view already: the message never builds a building on its own.
    auto found = buildings->ViewDic.find(*item);
    // An entry may exist with an empty view, so finding the key is not enough.
    if (found == buildings->ViewDic.end() || !found->second) return;
    found->second->RefreshView();
    found->second->RefreshGraphAll();
}

void FactoryViewMgr::OnNextWorld(const MsgArgs& /*args*/) {
    NextFactor();
}

void FactoryViewMgr::RefreshDaily(const MsgArgs& /*args*/) {
    // Only the view on show is refreshed; the other kept views catch up in `SetData` when a world
    // is bound to them.
    if (currentFactoryView != nullptr) currentFactoryView->RefreshGoldView();
}

// A planet without a backdrop is kept as well, so asking for it again finds the same invalid view
// and does not build another.
PlanetView* FactoryViewMgr::GetPlanet(::PlanetType type) {
    auto found = DicPlanet.find(type);
    if (found == DicPlanet.end()) found = DicPlanet.emplace(type, std::make_unique<PlanetView>(type)).first;
    return found->second.get();
}

PlanetView* FactoryViewMgr::ShownPlanet() {
    // `planetType` starts as `Earth`, so without this flag Earth would pass for shown before any
    // backdrop was.
    if (!hasPlanet) return nullptr;
    auto found = DicPlanet.find(planetType);
    return found != DicPlanet.end() ? found->second.get() : nullptr;
}

void FactoryViewMgr::ShowPlanet(::PlanetType type, bool initial) {
    const auto number = static_cast<int32_t>(type);
    // The type can come from a message and hold any number. It is checked before `GetPlanet`,
    // which would make and keep an entry for it.
    if (number < static_cast<int32_t>(::PlanetType::Earth) ||
        number > static_cast<int32_t>(::PlanetType::EarthEnd)) {
        engine::Log::Warning("FactoryViewMgr: no planet " + std::to_string(number));
        return;
    }
    if (hasPlanet && type == planetType && !initial) return;
    PlanetView* next = GetPlanet(type);
    // A planet without a backdrop leaves the shown one in place.
    if (!next->IsValid()) {
        engine::Log::Warning("FactoryViewMgr: no backdrop for planet " + std::string(EnumName(type)));
        return;
    }
    if (initial) {
        // Another backdrop shown before (a world built again) goes at once.
        if (PlanetView* old = ShownPlanet(); old != nullptr && old != next) old->Hide(false, false, nullptr);
        next->Show(false, false, nullptr);
    } else {
        // Both slides get the same direction, so the two backdrops move together. Going from
        // planet number 2 to 3 gives true, from 3 to 2 false.
        const bool right = !hasPlanet || static_cast<int32_t>(type) > static_cast<int32_t>(planetType);
        if (PlanetView* old = ShownPlanet()) old->Hide(true, right, nullptr);
        next->Show(true, right, nullptr);
    }
    // Recorded last: the lines above still need the old planet to find the backdrop to hide and
    // the direction, and a refused request must leave the record as it was.
    planetType = type;
    hasPlanet = true;
}

void FactoryViewMgr::RefreshPlanetView(const MsgArgs& args) {
    auto type = Send::Read<::PlanetType>(args, 0, SendType::RefreshPlanetView);
    if (!type) return;
    ShowPlanet(*type, false);
}
