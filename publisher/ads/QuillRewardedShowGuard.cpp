/*
 * Follows one rewarded show from submission to its end, so that a callback that does not arrive
 * cannot block the next show for good. `MarkSubmitted` starts the wait, `MarkShowing` turns it
 * into a showing phase, and `Clear` ends either one. `Advance` must be called regularly with the
 * time passed; it measures the current phase and reports a release once, in the call where it
 * happens.
 */
#include "publisher/ads/QuillRewardedShowGuard.h"

#include <algorithm>
#include <cmath>

std::string_view EnumName(QuillRewardedPendingOutcome outcome) {
    switch (outcome) {
        case QuillRewardedPendingOutcome::None:
            return "None";
        case QuillRewardedPendingOutcome::ReleasedNotShown:
            return "ReleasedNotShown";
        case QuillRewardedPendingOutcome::ReleasedUnconfirmed:
            return "ReleasedUnconfirmed";
        case QuillRewardedPendingOutcome::ReleasedShowingWithoutHidden:
            return "ReleasedShowingWithoutHidden";
    }
    return "";
}

// Starts from a clean state: it also resets the orphan mark left by an earlier release and sets
// the first readiness check.
void QuillRewardedShowGuard::MarkSubmitted() {
    m_isPending = true;
    m_isShowing = false;
    m_isOrphaned = false;
    m_pendingRunningSeconds = 0.0f;
    m_nextReadyCheckSeconds = NOT_SHOWN_CHECK_SECONDS;
}

// Ends the pending phase, so the unconfirmed timeout can no longer fire; only focused showing time
// counts from here.
void QuillRewardedShowGuard::MarkShowing() {
    m_isPending = false;
    m_isShowing = true;
    m_showingFocusedSeconds = 0.0f;
}

// Leaves `m_isOrphaned` as it is; the next `MarkSubmitted` resets it.
void QuillRewardedShowGuard::Clear() {
    m_isPending = false;
    m_isShowing = false;
}

QuillRewardedPendingOutcome QuillRewardedShowGuard::AdvanceShowing(float delta, bool isUnityFocused) {
    if (!m_isShowing) return QuillRewardedPendingOutcome::None;
    // Time in the background, with the advert in front, is the player watching: it does not count.
    if (isUnityFocused && std::isfinite(delta) && delta > 0.0f) m_showingFocusedSeconds += delta;
    if (m_showingFocusedSeconds >= SHOWING_RELEASE_SECONDS) {
        m_isShowing = false;
        // The show did start but its end was not reported, so it is released as orphaned, unlike a
        // show that never happened.
        m_isOrphaned = true;
        return QuillRewardedPendingOutcome::ReleasedShowingWithoutHidden;
    }
    return QuillRewardedPendingOutcome::None;
}

QuillRewardedPendingOutcome QuillRewardedShowGuard::Advance(float deltaSeconds, bool isUnityFocused,
                                                            const std::function<bool()>& isReady) {
    // A single long frame, such as the first one after a pause, counts for at most
    // `MAX_DELTA_SECONDS`, so it cannot use up a timeout alone. Negative, NaN and infinite deltas
    // count as zero.
    float d = std::isfinite(deltaSeconds) ? std::clamp(deltaSeconds, 0.0f, MAX_DELTA_SECONDS) : 0.0f;
    if (m_isShowing) return AdvanceShowing(d, isUnityFocused);
    if (!m_isPending) return QuillRewardedPendingOutcome::None;
    m_pendingRunningSeconds += d;
    if (m_pendingRunningSeconds < m_nextReadyCheckSeconds) return QuillRewardedPendingOutcome::None;
    // Counted from now, not from the missed mark, so a late check is not followed by a burst of
    // catch-up checks.
    m_nextReadyCheckSeconds = m_pendingRunningSeconds + READY_CHECK_INTERVAL_SECONDS;
    // Without an `isReady` function this step is skipped and only the timeout can release the
    // show.
    if (isReady && isReady()) {
        // The same advert is still waiting to be shown: the show never happened, nothing is orphaned.
        m_isPending = false;
        return QuillRewardedPendingOutcome::ReleasedNotShown;
    }
    // Reached only on a check, so the release may come up to about one check interval after the
    // limit is passed.
    if (m_pendingRunningSeconds < UNCONFIRMED_RELEASE_SECONDS) return QuillRewardedPendingOutcome::None;
    m_isPending = false;
    m_isOrphaned = true;
    return QuillRewardedPendingOutcome::ReleasedUnconfirmed;
}
