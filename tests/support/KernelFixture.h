#pragma once
// Test fixture for code that stands on the framework kernel. Every test starts with:
// - no singletons: a fresh message bus with nothing cached, no managers, no scene singletons;
// - a fresh runtime on a manual clock (`runtime`, `clock()`), current for the static engine calls, so the
//   test steps exact frames: `runtime->Step(0.02f)`;
// - an empty preference store in its own temporary folder (`store`, `ReopenStore()`);
// - a log capture that records every line, console echo silenced (`log`).
// Teardown destroys the scene first (components still find their managers in OnDestroy), then forgets the
// singletons, then closes and removes the store.
//
//     class TaskMgrTest : public KernelFixture {};
//     TEST_F(TaskMgrTest, ...) { ...; runtime->Step(0.1f); EXPECT_TRUE(log.Contains("Queue Max")); }
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/ScopedPrefsStore.h"

class KernelFixture : public ::testing::Test {
protected:
    KernelFixture();
    ~KernelFixture() override;

    engine::ManualClock& clock() { return *runtime->manualClock(); }
    // Closes and reopens the store folder: what the next run of the game would find.
    bool ReopenStore() { return store.Reopen(); }

    engine::LogCapture log;
    engine::ScopedPrefsStore store;
    std::unique_ptr<engine::Runtime> runtime;
};
