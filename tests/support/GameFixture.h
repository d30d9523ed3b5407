#pragma once
// Test fixture for the whole game on the kernel fixture: a fresh runtime on a manual clock, a temporary
// preference store, log capture, no singletons, and the shipped tables. `Boot()` puts the boot object in the
// scene and steps frames until start-up has finished, so a test starts at the first frame of the main state.
//
//     class OfflineTest : public GameFixture {};
//     TEST_F(OfflineTest, ...) { Boot(); runtime->SendApplicationFocus(false); ... }
#include <functional>
#include <string>
#include <vector>

#include "framework/Launch.h"
#include "tests/support/KernelFixture.h"

class GameFixture : public KernelFixture {
protected:
    static constexpr float Frame = 0.02f;

    GameFixture();
    ~GameFixture() override;

    // Creates the boot object "Launch" (it wakes at once) without stepping.
    Engine::Launch& CreateLaunch();
    // Creates the boot object and steps until start-up has finished (at most `maxFrames`); the frame loop
    // runs from the next frame on. Unless `firstRunGuide` is set, a store that has never ended the first
    // run's guide gets its end flag first, so the game boots as after the guide (what most tests are about).
    Engine::Launch& Boot(int32_t maxFrames = 20);
    // Ends this run of the game: the boot object, the runtime, every singleton, the tables and the
    // first-launch mark go, and a fresh runtime on a manual clock takes their place. The store stays as it
    // is.
    void EndRun();
    // The next run of the game on the same store: `EndRun`, the store read again, `beforeBoot` (on the new
    // run's blank bus, so it can listen to what the start-up sends), then `Boot()`. The caller ends the old
    // run as the test needs (quit sent, store flushed) first.
    void NextRun(const std::function<void()>& beforeBoot = {});
    // The next world becomes the current one, as the world change does: the scene is reset, the next world is
    // made current and unlocked, and the scene starts again.
    void NextWorld();
    // Records every boot step from now on into `steps`.
    void TraceSteps();

    Engine::Launch* launch = nullptr;
    std::vector<std::string> steps;
    // Boot a fresh store into the first run's guide.
    bool firstRunGuide = false;
};
