// Every analytics report of the game goes through the settings facade to the services; this sends one custom
// event to each of them (game analytics, the analytics service, social app events and both attribution
// services) once all have started.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/sdk/ConsentSdk.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/ConsentMgr.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/SDKBundle.h"
#include "publisher/services/SDKBundleSettings.h"

using namespace Korvel::Bundles::Internal;

// The library may call this function several times while it settles on an iteration count, so it
// builds its whole state from scratch on each call and tears it down at the end.
static void BM_CustomEventToEveryService(benchmark::State& state) {
    KVLog::Initialize(KVLogLevel::WARNING);
    engine::Log::SetConsoleEnabled(false);
    auto clock = std::make_shared<engine::ManualClock>(1705190400000LL);
    auto runtime = std::make_unique<engine::Runtime>(clock);
    // Clears what an earlier call left in the static services, which outlive the runtime made
    // here.
    Analytics::AnalyticsManager::ResetForTests();
    engine::ConsentSdk::ResetForTests();
    auto settings = std::make_shared<SDKBundleSettings>();
    settings->facebookAppId = "app";
    settings->SingularAPIkey = "key";
    settings->SingularSecretkey = "secret";
    settings->enableAppsFlyerDevKeyOverride = true;
    settings->appsFlyerDevKey = "dev";
    SDKBundle::SetSDKSettings(settings);
    GDPR::ConsentMgr::Instance().Init();
    Analytics::AnalyticsManager::Initialize(settings, false);
    engine::AnalyticsServiceSdk::Flush();
    runtime->Step(1.0f / 60.0f);
    // SkipWithError does not return: the loop below then runs zero iterations and the clean-up
    // after it still happens.
    if (!engine::GameAnalyticsSdk::IsInitialized()) state.SkipWithError("the services did not start");
    // Built before the loop so that filling the map and the vector is not timed; the Arg made
    // inside the loop is.
    const std::map<std::string, engine::Arg> properties{{"level", engine::Arg(12)}};
    const std::vector<engine::Arg> values{engine::Arg(std::string("shop")), engine::Arg(3)};
    for (auto _ : state) {
        SDKBundle::TrackCustomEvent("bench_event", values);
        SDKBundle::TrackFirebaseCustomEvent("bench_event", "level", engine::Arg(12));
        SDKBundle::TrackFaceBookCustomEvent("bench_event", properties);
        SDKBundle::TrackSingularCustomEvent("bench_event", properties);
        SDKBundle::TrackAppsFlyerCustomEvent("bench_event", properties);
    }
    // The timer stopped when the loop ended, so this costs nothing in the result. The manager is
    // reset while the runtime still exists.
    Analytics::AnalyticsManager::ResetForTests();
    runtime.reset();
}
// The time is for one pass of five calls: 10 microseconds reported means 2 per call on average.
BENCHMARK(BM_CustomEventToEveryService)->Unit(benchmark::kMicrosecond);
