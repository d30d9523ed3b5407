#pragma once
// A fresh service layer per test: a runtime on a manual clock (2024-01-14 UTC unless a test moves it), a
// temporary preference store, log capture, the desktop stand-ins and every singleton of the layer reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/native/AgeSignalsNative.h"
#include "engine/native/DesktopNative.h"
#include "engine/native/NativeRegistry.h"
#include "engine/sdk/ConsentSdk.h"
#include "engine/sdk/MaxSdk.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/store/ScopedPrefsStore.h"
#include "publisher/services/AgeSignalsMgr.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/ConsentMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/MainThreadDispatcher.h"
#include "publisher/services/RemoteConfigHub.h"
#include "publisher/services/SDKBundle.h"
#include "publisher/services/Tracking.h"

namespace pubtest {

inline constexpr int64_t kJan14_2024 = 1705190400000LL;

class PublisherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLayer();
        StartRuntime(kJan14_2024);
    }

    void TearDown() override {
        runtime_.reset();
        ResetLayer();
    }

    static void ResetLayer() {
        using namespace Korvel::Bundles::Internal;
        SDKBundle::ResetForTests();
        engine::ConsentSdk::ResetForTests();
        engine::RemoteConfigService::Reset();
        engine::NativeRegistry::Clear();
        engine::RegisterDesktopNativeClasses();
        engine::AgeSignalsNative::Flush();
        AgeSignals::MainThreadDispatcher::Drain();
        GDPR::ConsentMgr::DestroyInstanceForTests();
        AgeSignals::AgeSignalsMgr::DestroyInstanceForTests();
        Tracking::ResetForTests();
        Analytics::RemoteConfigHub::ResetForTests();
        Analytics::AnalyticsManager::ResetForTests();
        engine::MaxSdk::ResetForTests();
        KVLog::Initialize(KVLogLevel::DEBUG);
        engine::Log::SetConsoleEnabled(false);
    }

    void StartRuntime(int64_t utcMs) {
        clock_ = std::make_shared<engine::ManualClock>(utcMs);
        runtime_ = std::make_unique<engine::Runtime>(clock_);
    }

    // A new run of the game on the same saved data: everything in memory is gone, the store is what was
    // saved.
    void Restart() {
        int64_t now = clock_->UtcNowMilliseconds();
        runtime_.reset();
        ResetLayer();
        ASSERT_TRUE(store_.Reopen());
        StartRuntime(now);
    }

    void Step(float dt = 1.0f / 60.0f, int32_t frames = 1) {
        for (int32_t i = 0; i < frames; ++i)
            runtime_->Step(dt);
    }

    // Steps frames of `dt` until `seconds` have passed.
    void StepFor(float seconds, float dt = 0.1f) {
        int32_t frames = static_cast<int32_t>(seconds / dt + 0.5f);
        Step(dt, frames);
    }

    // Lets answers on the stand-ins' threads reach the dispatcher and runs one frame to hand them over.
    void DeliverNative() {
        engine::AgeSignalsNative::Flush();
        Step();
    }

    size_t AnalyticsStarts() const {
        size_t n = 0;
        for (const auto& c : Korvel::Bundles::Internal::Analytics::AnalyticsManager::Calls()) {
            if (c.operation == "Initialize") ++n;
        }
        return n;
    }

    // Index of the first captured line containing `text` (npos when none).
    size_t LineOf(const std::string& text) const {
        auto lines = log_.Messages();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) return i;
        }
        return std::string::npos;
    }

    engine::ScopedPrefsStore store_;
    engine::LogCapture log_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace pubtest
