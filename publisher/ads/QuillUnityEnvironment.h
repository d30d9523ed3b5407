#pragma once
// The tiered coordinators' view of the running game: the engine's real-time clock (unaffected by the time
// scale), the local and UTC wall clocks, the network, the foreground flag the ad handler keeps up to date on
// pause and resume, and a scene generation that grows by one with every change of the active scene. One
// instance is shared by both coordinators; `Dispose` ends the scene subscription. Main thread only.
#include <cstdint>

#include "engine/core/Event.h"
#include "publisher/ads/IQuillEnvironment.h"

class QuillUnityEnvironment : public IQuillEnvironment {
public:
    QuillUnityEnvironment();
    ~QuillUnityEnvironment() override;
    QuillUnityEnvironment(const QuillUnityEnvironment&) = delete;
    QuillUnityEnvironment& operator=(const QuillUnityEnvironment&) = delete;

    double RealtimeNow() const override;
    int64_t WallNow() const override;
    int64_t UtcNowMs() const override;
    bool IsNetworkReachable() const override;
    bool IsForeground() const override { return m_isForeground; }
    int32_t SceneGeneration() const override { return m_sceneGeneration; }

    void SetForeground(bool isForeground) { m_isForeground = isForeground; }
    void Dispose();

private:
    bool m_isForeground = true;
    int32_t m_sceneGeneration = 0;
    engine::EventHandle m_sceneChanged;
};
