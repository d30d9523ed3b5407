#pragma once
// Watches a rewarded advert shown on the single-unit road while the interstitial runs tiered: the tiered
// interstitial must know whether a rewarded advert is on screen, and a single-unit show may never report
// back. The guard releases such a show after fixed times: still ready after 10 s of waiting means it never
// showed; not ready and silent for 30 s means it is given up (orphaned: its late callbacks must not reach the
// game); displayed without a close for 30 s of focused time means it is taken as closed. Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>

enum class QuillRewardedPendingOutcome : int32_t {
    None = 0,
    ReleasedNotShown = 1,
    ReleasedUnconfirmed = 2,
    ReleasedShowingWithoutHidden = 3,
};
std::string_view EnumName(QuillRewardedPendingOutcome outcome);

class QuillRewardedShowGuard {
public:
    static constexpr float NOT_SHOWN_CHECK_SECONDS = 10.0f;
    static constexpr float UNCONFIRMED_RELEASE_SECONDS = 30.0f;
    static constexpr float SHOWING_RELEASE_SECONDS = 30.0f;
    static constexpr float READY_CHECK_INTERVAL_SECONDS = 1.0f;
    static constexpr float MAX_DELTA_SECONDS = 1.0f;

    bool IsActive() const { return m_isPending || m_isShowing; }
    bool IsOrphaned() const { return m_isOrphaned; }

    void MarkSubmitted();
    void MarkShowing();
    void Clear();
    void OnAdLoaded() { m_isOrphaned = false; }
    // One frame: the real frame delta (clamped to 0..1 s), the application's focus, and a probe that tells
    // whether the rewarded advert is still ready.
    QuillRewardedPendingOutcome Advance(float deltaSeconds, bool isUnityFocused,
                                        const std::function<bool()>& isReady);
    QuillRewardedPendingOutcome AdvanceShowing(float delta, bool isUnityFocused);

private:
    bool m_isPending = false;
    bool m_isShowing = false;
    bool m_isOrphaned = false;
    float m_pendingRunningSeconds = 0.0f;
    float m_nextReadyCheckSeconds = 0.0f;
    float m_showingFocusedSeconds = 0.0f;
};
