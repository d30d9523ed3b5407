#pragma once
// Test fixture for code that stands on the framework kernel: every test starts with no singletons (a fresh
// message bus with nothing cached, no managers), an empty preference store in its own temporary folder, and a
// log capture that records every line (console echo silenced). Everything is torn down again after the test.
//
//     class TaskMgrTest : public KernelFixture {};
//     TEST_F(TaskMgrTest, ...) { ...; EXPECT_TRUE(log.Contains("Queue Max")); }
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/ScopedPrefsStore.h"

class KernelFixture : public ::testing::Test {
protected:
    KernelFixture();
    ~KernelFixture() override;

    // Closes and reopens the store folder: what the next run of the game would find.
    bool ReopenStore() { return store.Reopen(); }

    engine::LogCapture log;
    engine::ScopedPrefsStore store;
};
