/*
 * Gives the coordinators clocks, reachability and a scene counter read from the engine. The
 * counter moves only through the listener added at construction.
 */
#include "publisher/ads/QuillUnityEnvironment.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

QuillUnityEnvironment::QuillUnityEnvironment() {
    // Without a running engine there is no subscription, and the generation stays 0.
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        // The listener captures this object, so it must be removed before the object goes.
        m_sceneChanged = runtime->activeSceneChanged().AddListener(
            [this](engine::Scene*, engine::Scene*) { ++m_sceneGeneration; });
    }
}

QuillUnityEnvironment::~QuillUnityEnvironment() {
    Dispose();
}

void QuillUnityEnvironment::Dispose() {
    m_sceneChanged.Remove();
}

double QuillUnityEnvironment::RealtimeNow() const {
    return engine::Time::realtimeSinceStartupAsDouble();
}

int64_t QuillUnityEnvironment::WallNow() const {
    return engine::Time::LocalNowMilliseconds();
}

int64_t QuillUnityEnvironment::UtcNowMs() const {
    return engine::Time::UtcNowMilliseconds();
}

bool QuillUnityEnvironment::IsNetworkReachable() const {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
