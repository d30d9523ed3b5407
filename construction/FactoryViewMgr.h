#pragma once
// The world view manager: builds the view of the current world at start-up (one view per scene theme, kept
// for the process), ticks it every frame with the sky, rescans the walkable graph when asked (one scan per
// frame however many requests), routes the construction messages to the facility and building views, and
// moves the player to the next world (`NextFactor`, on `NextWorld`). Workers, visitors and the tutorial
// reach the views through it.
//
// It also keeps the planet backdrops behind the base: the chosen planet shows at once when the world is
// built, and `RefreshPlanetView` slides the shown one out and the asked one in (towards the left when the
// new planet comes later in the planet list, else towards the right); asking for the one shown does
// nothing. A backdrop is made on first use and kept.
//
// The world change runs within one message: the reset pass, the old view unbound, jobs and routines
// stopped, the new world's ids saved and the world unlocked, its view bound, the advert offers ended, its
// alloy and chip points given one full load, the start pass, the main screen back, the camera sent to the
// base and the level-total event reported. `inChange` stays set until all of that has run, so a
// `NextWorld` sent by any of those steps is ignored.
#include <functional>
#include <map>
#include <memory>

#include "construction/BuildingUnlockedItem.h"
#include "construction/EnumCurrencyType.h"
#include "construction/FacilityType.h"
#include "construction/FactoryView.h"
#include "construction/IBuildData.h"
#include "construction/PlanetView.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "framework/Send.h"
#include "framework/Singleton.h"

class FactoryInfo;
class FacilityView;

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
    friend class Singleton<FactoryViewMgr>;

public:
    // Height above an anchor at which build panels float.
    static constexpr float UIUpOffset = 1.62f;
    // The template of a theme without a map row.
    static constexpr const char* DefaultWorldTemplate = "Factory_1_1";
    // Where the camera looks after a world change.
    static constexpr float ArriveLookX = -2.5f, ArriveLookY = 15.0f, ArriveLookZ = -10.0f;

    ~FactoryViewMgr();

    // Builds the current world's view, listens to the construction messages and asks for a scan.
    void Init();
    // The current view's facilities, then the sky's rotation and exposure.
    void Update();

    // The view of a world (none when it is the world built last); its theme's view is made on first use.
    FactoryView* CreateView(FactoryInfo* world, int32_t factoryId, const std::function<void()>& callback);
    // A scan of the walkable graph one frame from now; requests of the same frame make one scan.
    void Scan();

    FacilityView* GetViewFromEnumCurrencyState(EnumCurrencyType mat);
    FacilityView* GetViewFromFacilityType(FacilityType type);
    // The view of a building part (made with its building's on first request); none once merged away.
    BuildingView* GetViewFromBuildingItemType(BuildingUnlockedItem item);
    // Shows the job's build panel over its facility or building part.
    void ShowBuildUI(IBuildData* buildData);
    // The move to the next world (see above).
    void NextFactor();
    // Whether a world change can run now: none running, a next world with an id, and a view for it (its
    // theme's view already made, or the theme's template loadable). The next-world window asks before it
    // takes the price.
    bool CanChangeWorld();
    // Empties the reservation slot of every machine of the current world.
    void RemoveWaitWorker(ITaskWorker* worker);
    // Some worker holds the reservation slot of the machine producing the material.
    bool GetMatWait(EnumCurrencyType mat);
    engine::Material* matUp();
    void ClearMsg();
    // Shows a planet backdrop: at once when `initial`, else sliding (see above).
    void ShowPlanet(::PlanetType type, bool initial);
    // The backdrop shown now (none before the first show).
    PlanetView* ShownPlanet();

    // The world view's template name of a theme.
    static std::string WorldTemplateName(int32_t factoryId);

    FactoryView* currentFactoryView = nullptr;
    std::map<int32_t, std::unique_ptr<FactoryView>> factoryViewDic;
    FactoryInfo* lastFactoryInfo = nullptr;
    bool inChange = false;
    // The sky of each sky id: a copy of "SkyBox_0{id}", made once.
    std::map<int32_t, std::unique_ptr<engine::Material>> DicSkyMat;
    float rotationSpeed = 0.3f;
    float exposureSpeed = 0.1f;
    float minExposure = 0.6f;
    float maxExposure = 1.4f;
    engine::RoutineHandle coScan;
    // Scans run so far (for tests and the debug overlay).
    int32_t scanCount = 0;
    // World changes finished so far.
    int32_t changeCount = 0;
    // The planet backdrops made so far, and the planet shown.
    std::map<::PlanetType, std::unique_ptr<PlanetView>> DicPlanet;
    ::PlanetType planetType = ::PlanetType::Earth;
    bool hasPlanet = false;

private:
    FactoryViewMgr() = default;
    void InitWorld();
    void InitMsg();
    void ChangeSky(int32_t worldId);
    void UpdateSky();
    FacilityViewCtrl* Facilities() const;
    BuildingViewCtrl* Buildings() const;

    void OnCheckBuildEnd(const MsgArgs& args);
    void OnWaitBuildTimeChange(const MsgArgs& args);
    void OnBuildCurrencyChange(const MsgArgs& args);
    void OnRefreshResourcesCount(const MsgArgs& args);
    void RefreshBuildStateView(const MsgArgs& args);
    void OnScan(const MsgArgs& args);
    void OnRefreshFacilityView(const MsgArgs& args);
    void OnRefreshBuildingView(const MsgArgs& args);
    void OnNextWorld(const MsgArgs& args);
    void RefreshDaily(const MsgArgs& args);
    void RefreshPlanetView(const MsgArgs& args);
    PlanetView* GetPlanet(::PlanetType type);

    bool msgRegistered_ = false;
};
