/*
 * Boots, ticks and saves the game from one scene component. Awake prepares the engine and the
 * component types, then Start hands over to a chain of routines: InitClient waits for the tables
 * and then for InitLogic, which runs OnInit, OnStart and the state switches in a fixed order.
 * Update does nothing until the end of that chain has set isAllInit. Losing focus and quitting
 * share SaveAndStamp, while a pause saves without the offline stamp.
 */
#include "framework/Launch.h"

#include "construction/BattleMgr.h"
#include "construction/CameraViewMgr.h"
#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "construction/FactoryViewMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/TaskMgr.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/CoDelegator.h"
#include "framework/GameStateMgr.h"
#include "framework/LanguageMgr.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/RefDataMgr.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/TimeMgr.h"
#include "framework/TutorialMgr.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearchShipMgr.h"
#include "research/ResearcherMgr.h"
#include "research/UpgradeMgr.h"
#include "screens/ADRewardMgr.h"
#include "screens/MyAdManager.h"
#include "screens/OfflineMgr.h"
#include "screens/PlanetMgr.h"
#include "screens/SatelliteMgr.h"
#include "screens/ScreensUiRegistration.h"
#include "screens/SignMgr.h"
#include "screens/SpinMgr.h"
#include "workers/WorkerMgr.h"

#include "engine/anim/AnimModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"

namespace Engine {

namespace {

// The test is needed because calling an empty std::function throws std::bad_function_call.
void Step(std::string_view name) {
    if (Launch::stepTrace) Launch::stepTrace(name);
}

}  // namespace

void Launch::Awake() {
    // No duplicate check here: the game has exactly one boot object and nothing creates a second.
    engine::Log::Info(" Launch Awake Begin......");
    engine::Log::Info(" VORudovOzid Version:0.2.7");
    // Numbers and dates are written and read in en-US form everywhere (engine/text never consults the
    // machine's locale), so a device with a decimal comma still saves 1.5 as "1.5".
    engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::SetVSyncCount(1);
    // Templates and the sound player need the animation and audio components and the clip loader; the
    // world's templates also name meshes, renderers and colliders.
    engine::AnimModule::RegisterComponents();
    engine::RegisterRenderModule();
    engine::PhysicsModule::RegisterComponents();
    // The main screen's windows are built from templates that name their components.
    RegisterScreensUiComponents();
    // A component the scene object already carries is kept, so neither the routine host nor the
    // sound player is added twice. Start needs the host in place.
    engine::GameObject* go = gameObject();
    if (go->GetComponent<CoDelegator>() == nullptr) go->AddComponent<CoDelegator>();
    if (go->GetComponent<SoundMgr>() == nullptr) go->AddComponent<SoundMgr>();
    engine::Object::DontDestroyOnLoad(go);
}

// The boot spans several frames, so the routine gets a Ref it can ask again after a wait instead
// of a bare pointer.
void Launch::Start() {
    CoDelegator::StartRoutine(InitClient(engine::Ref<Launch>(this)));
}

// The co_return makes this a coroutine although it never waits, so InitClient can start and await
// it like a longer one.
engine::Routine Launch::RefDataInit() {
    RefDataMgr::Instance().Init();
    co_return;
}

// The Ref is taken by value and so lives in the coroutine frame; a reference parameter could
// dangle after the first wait.
engine::Routine Launch::InitClient(engine::Ref<Launch> self) {
    RefDataMgr::Instance().InitBasic();
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    // Waiting on this handle holds InitLogic back until RefDataMgr::Init has returned, so no
    // manager starts before the tables are in.
    engine::RoutineHandle tables = CoDelegator::StartRoutine(RefDataInit());
    co_await tables;
    engine::RoutineHandle logic = CoDelegator::StartRoutine(InitLogic(self));
    co_await logic;
}

engine::Routine Launch::InitLogic(engine::Ref<Launch> self) {
    // A null here ends the boot before any manager is touched. Nothing waits between this check
    // and the co_await below, so the pointer is used until then without asking again.
    Launch* boot = self.Get();
    if (boot == nullptr) co_return;
    LanguageMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    // This Instance gives a pointer, not a reference; without a sound player the boot simply goes
    // on.
    if (SoundMgr* sound = SoundMgr::Instance()) sound->Init();
    boot->OnInit();
    Step("TutorialCtrl.StartBattle");
    TutorialMgr::Instance().tutorialCtrl.StartBattle();
    boot->OnStart();
    GameStateMgr::Instance().SwitchState(GameState::Main);
    Step("OfflineMgr.Init");
    OfflineMgr::Instance().Init();
    // One frame passes with isAllInit still false, so Update runs no manager in it. The object may
    // be gone after the wait, which is why self is asked again and boot is not reused.
    co_await engine::NextFrame{};
    if (Launch* ready = self.Get()) ready->isAllInit = true;
}

// Runs once per boot, from InitLogic. CurrencyMgr is not in this pass: its Init opens OnStart, so
// no Init here can count on the wallet's saved values.
void Launch::OnInit() {
    Step("TimeMgr.Init");
    TimeMgr::Instance().Init();
    Step("MyAdManager.Init");
    MyAdManager::Init();
    Step("ObjectPool.Init");
    ObjectPool::Instance().Init();
    Step("BattleMgr.Init");
    BattleMgr::Instance().Init();
    Step("TutorialMgr.Init");
    TutorialMgr::Instance().Init();
    Step("FactoryMgr.Init");
    FactoryMgr::Instance().Init();
    Step("TaskMgr.Init");
    TaskMgr::Instance().Init();
    Step("SatelliteMgr.Init");
    SatelliteMgr::Instance().Init();
    Step("PlanetMgr.Init");
    PlanetMgr::Instance().Init();
    Step("ADRewardMgr.Init");
    ADRewardMgr::Instance().Init();
    Step("SpinMgr.Init");
    SpinMgr::Instance().Init();
    Step("SignMgr.Init");
    SignMgr::Instance().Init();
    Step("MeteoriteMgr.Init");
    MeteoriteMgr::Instance().Init();
    Step("WorkerMgr.Init");
    WorkerMgr::Instance().Init();
    Step("UpgradeMgr.Init");
    UpgradeMgr::Instance().Init();
    Step("ResearcherMgr.Init");
    ResearcherMgr::Instance().Init();
    Step("ResearchDialogueMgr.Init");
    ResearchDialogueMgr::Instance().Init();
    Step("ResearchInterMgr.Init");
    ResearchInterMgr::Instance().Init();
    Step("ResearchShipMgr.Init");
    ResearchShipMgr::Instance().Init();
    Step("CameraViewMgr.Init");
    CameraViewMgr::Instance().Init();
    Step("FactoryViewMgr.Init");
    FactoryViewMgr::Instance().Init();
}

// CurrencyMgr goes first so that the managers started after it find the wallet read. A world
// change runs this pass again without OnInit, so each call here has to bear being repeated.
void Launch::OnStart() {
    Step("CurrencyMgr.Init");
    CurrencyMgr::Instance().Init();
    Step("MeteoriteMgr.OnStart");
    MeteoriteMgr::Instance().OnStart();
    Step("WorkerMgr.OnStart");
    WorkerMgr::Instance().OnStart();
    Step("UpgradeMgr.OnStart");
    UpgradeMgr::Instance().OnStart();
    Step("ResearcherMgr.OnStart");
    ResearcherMgr::Instance().OnStart();
    Step("ResearchDialogueMgr.OnStart");
    ResearchDialogueMgr::Instance().OnStart();
    Step("ResearchShipMgr.OnStart");
    ResearchShipMgr::Instance().OnStart();
    Step("SatelliteMgr.OnStart");
    SatelliteMgr::Instance().OnStart();
}

// CurrencyMgr goes last, so the other managers reset while the wallet still holds its old state;
// the next OnStart calls its Init again. isAllInit is left as it is, so Update keeps ticking if
// frames pass before that OnStart.
void Launch::OnReset() {
    Step("WorkerMgr.OnReset");
    WorkerMgr::Instance().OnReset();
    Step("MeteoriteMgr.OnReset");
    MeteoriteMgr::Instance().OnReset();
    Step("SatelliteMgr.Reset");
    SatelliteMgr::Instance().Reset();
    Step("UpgradeMgr.OnReset");
    UpgradeMgr::Instance().OnReset();
    Step("ResearcherMgr.OnReset");
    ResearcherMgr::Instance().OnReset();
    Step("ResearchDialogueMgr.OnReset");
    ResearchDialogueMgr::Instance().OnReset();
    Step("ResearchInterMgr.OnReset");
    ResearchInterMgr::Instance().OnReset();
    Step("ResearchShipMgr.OnReset");
    ResearchShipMgr::Instance().OnReset();
    Step("CurrencyMgr.OnReset");
    CurrencyMgr::Instance().OnReset();
}

// The guard keeps frames during the boot away from managers that have not had their Init yet.
// TimeMgr ticks first and the views last, so camera and factory view follow the game logic of the
// same frame.
void Launch::Update() {
    if (!isAllInit) return;
    Step("TimeMgr.Update");
    TimeMgr::Instance().Update();
    Step("FactoryMgr.Update");
    FactoryMgr::Instance().Update(engine::Time::deltaTime());
    Step("TaskMgr.Update");
    TaskMgr::Instance().Update();
    Step("SatelliteMgr.Update");
    SatelliteMgr::Instance().Update();
    Step("ADRewardMgr.Update");
    ADRewardMgr::Instance().Update();
    Step("MeteoriteMgr.Update");
    MeteoriteMgr::Instance().Update(engine::Time::deltaTime());
    Step("WorkerMgr.OnUpdate");
    WorkerMgr::Instance().OnUpdate();
    UpdateView();
}

void Launch::UpdateView() {
    Step("CameraViewMgr.Update");
    CameraViewMgr::Instance().Update();
    Step("FactoryViewMgr.Update");
    FactoryViewMgr::Instance().Update();
}

// The offline stamp is stored after the flush, and the store flushed once more behind it: a process killed
// after this point must not later pay the time it was played as offline earnings.
void Launch::SaveAndStamp() {
    // The message goes out before the flush so that values its receivers store in answer are part
    // of what SaveAll writes.
    Send::SendMsg(SendType::TrySaveData);
    LocalSave::SaveAll();
    OfflineMgr::Instance().OnPause(true);
    LocalSave::SaveAll();
}

// Flushes the save but leaves OfflineMgr alone: the offline stamp is set on focus loss and on
// quitting.
void Launch::OnApplicationPause(bool paused) {
    if (!paused) return;  // coming back from a pause needs nothing
    Send::SendMsg(SendType::TrySaveData);
    LocalSave::SaveAll();
}

// The two directions pair up: losing focus reaches OnPause(true) through SaveAndStamp, gaining it
// calls OnPause(false).
void Launch::OnApplicationFocus(bool focused) {
    if (focused) {
        Send::SendMsg(SendType::FocusOn);
        OfflineMgr::Instance().OnPause(false);
        return;
    }
    SaveAndStamp();
}

// A quit can follow a focus loss, and the whole save and stamp sequence then runs a second time.
void Launch::OnApplicationQuit() {
    SaveAndStamp();
}

// A missing key reads as 1, so a device without a save gets true and 0 is stored at once. Later
// calls in the same process take the cached answer and still get true, although the store now
// holds 0; the next process reads that 0 and gets false.
bool Launch::IsFirstLaunch() {
    if (!isFirstLaunch) {
        isFirstLaunch = LocalSave::GetInt(FirstLaunchKey, 1) == 1;
        if (*isFirstLaunch) LocalSave::SetInt(FirstLaunchKey, 0);
    }
    return *isFirstLaunch;
}

}  // namespace Engine
