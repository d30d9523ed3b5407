/*
 * Clears the static state around each test and carries it through one or more runs of the game,
 * each on its own runtime over the same store. Boot creates the launch object, whose pointer is
 * good only while that runtime lives. NextWorld uses that pointer, so it must come after Boot or
 * CreateLaunch.
 */
#include "tests/support/GameFixture.h"

#include <memory>

#include "construction/FactoryMgr.h"
#include "engine/core/GameObject.h"
#include "framework/LocalSave.h"
#include "framework/RefDataMgr.h"
#include "framework/SingletonRegistry.h"
#include "framework/TutorialMgr.h"
#include "screens/ScreensUiRegistration.h"

GameFixture::GameFixture() {
    RefDataMgr::ClearAll();
    Engine::Launch::ForgetFirstLaunchForTests();
    Engine::Launch::stepTrace = nullptr;
    // Tests that switch states without booting still open the main screen's windows.
    RegisterScreensUiComponents();
}

GameFixture::~GameFixture() {
    // The trace may hold a lambda that captures this fixture, so it must not outlive it.
    Engine::Launch::stepTrace = nullptr;
    Engine::Launch::ForgetFirstLaunchForTests();
    runtime.reset();
    RefDataMgr::ClearAll();
}

Engine::Launch& GameFixture::CreateLaunch() {
    engine::GameObject* go = engine::GameObject::Create("Launch");
    launch = go->AddComponent<Engine::Launch>();
    return *launch;
}

Engine::Launch& GameFixture::Boot(int32_t maxFrames) {
    const std::string guideEnded = TutorialMgr::Instance().tutorialCtrl.GetSaveKey(TutorialCtrl::ISEND);
    // A flag already in the store, true or false, is kept.
    if (!firstRunGuide && !LocalSave::HasKey(guideEnded)) LocalSave::SetBool(guideEnded, true);
    if (launch == nullptr) CreateLaunch();
    for (int32_t i = 0; i < maxFrames && !launch->isAllInit; ++i)
        runtime->Step(Frame);
    return *launch;
}

void GameFixture::EndRun() {
    // Null makes the next Boot create a new launch object.
    launch = nullptr;
    runtime.reset();
    SingletonRegistry::ResetAllForTests();
    RefDataMgr::ClearAll();
    Engine::Launch::ForgetFirstLaunchForTests();
    runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
}

void GameFixture::NextRun(const std::function<void()>& beforeBoot) {
    EndRun();
    // A failed reopen returns from here, so nothing boots.
    ASSERT_TRUE(ReopenStore());
    if (beforeBoot) beforeBoot();
    Boot();
}

void GameFixture::NextWorld() {
    launch->OnReset();
    FactoryMgr& worlds = FactoryMgr::Instance();
    // Fetched before the current ids change; a next world must exist.
    FactoryInfo* next = worlds.GetNextFactory();
    worlds.SetCurWorldID(next->WorldID);
    worlds.SetCurFactoryID(next->FactoryID);
    worlds.RefreshCurFactoryInfo();
    next->UnLockWorld();
    launch->OnStart();
}

void GameFixture::TraceSteps() {
    Engine::Launch::stepTrace = [this](std::string_view step) { steps.emplace_back(step); };
}
