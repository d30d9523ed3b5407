#pragma once
// A show request of a tiered format as the coordinator tracks it: one session (one transaction ending with
// one displayed advert, closed, or without display) made of attempts, each on one loaded advert.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "publisher/ads/QuillShowContext.h"

class QuillCandidate;
class QuillCycle;
class QuillShowSession;

enum class QuillAttemptState : int32_t {
    Reserved = 0,
    Rejected = 1,
    Dispatched = 2,
    Unknown = 3,
    Displayed = 4,
    Hidden = 5,
    DisplayFailed = 6,
    Cancelled = 7,
    Unconfirmed = 8,
};
std::string EnumName(QuillAttemptState state);

enum class QuillSessionState : int32_t {
    ShowPending = 0,
    Showing = 1,
    ShowRecovering = 2,
    RecoveringDefault = 3,
    Closed = 4,
    Failed = 5,
    HandedOver = 6,
};
std::string EnumName(QuillSessionState state);

enum class QuillSessionEndCause : int32_t {
    None = 0,
    IntentTimeout = 1,
    SceneChanged = 2,
    Shutdown = 3,
    NoValidPlan = 4,
    PlatformUnconfirmed = 5,
};
std::string EnumName(QuillSessionEndCause cause);

// A local wall-clock moment, in Unix milliseconds of the local clock.
using QuillWallTime = int64_t;

class QuillShowAttempt {
public:
    int64_t id = 0;
    std::weak_ptr<QuillShowSession> session;  // the session owns its attempts
    std::shared_ptr<QuillCandidate> candidate;
    std::string adToken;
    QuillAttemptState state = QuillAttemptState::Reserved;
    std::string reason;
    QuillWallTime showSubmittedAtWall = 0;
    double dispatchedAtRunning = 0.0;
    double displayedAtRunning = 0.0;
    double nextReconcileAtRunning = 0.0;
    bool isDisplayProcessed = false;
    bool isCloseProcessed = false;
    bool isRecordMissing = false;
    bool isPlayDurationReported = false;
    bool isDisplayReported = false;
    bool isRewardProcessed = false;
    std::set<int64_t> processedClickSequences;
    // The coordinator's give-up bookkeeping: foreground running time spent displayed without a close,
    // reconcile answers in a row that left the attempt unknown, and whether it was given up for either.
    double displayedForegroundSeconds = 0.0;
    int32_t unknownAnswersInRow = 0;
    bool isAbandoned = false;

    static bool IsUnresolvedState(QuillAttemptState s);
    static bool IsEndedWithoutDisplayState(QuillAttemptState s);
    static bool IsNotPresentedState(QuillAttemptState s);

    bool IsUnresolved() const { return IsUnresolvedState(state); }
    bool IsEndedWithoutDisplay() const { return IsEndedWithoutDisplayState(state); }
    bool IsNotPresented() const { return IsNotPresentedState(state); }
    bool HasRealDisplay() const;
    std::string ToString() const;
};

class QuillShowSession {
public:
    static constexpr double INTENT_SECONDS = 30.0;

    QuillShowSession(QuillShowContext context, std::shared_ptr<QuillCycle> cycle, double startedAt)
        : context(std::move(context)),
          cycle(std::move(cycle)),
          startedAt(startedAt),
          intentDeadline(startedAt + INTENT_SECONDS) {}

    QuillShowContext context;
    std::shared_ptr<QuillCycle> cycle;
    QuillSessionState state = QuillSessionState::ShowPending;
    double startedAt = 0.0;
    double intentDeadline = 0.0;
    bool isIntentRevoked = false;
    QuillSessionEndCause revokeCause = QuillSessionEndCause::None;
    bool isRevokedWhileForeground = false;
    bool isTerminal = false;
    bool isRewardGranted = false;
    bool isCloseReported = false;
    std::optional<std::string> lastFailedToken;
    int32_t defaultBackoffSeconds = 0;
    std::map<std::string, std::string> chainSnapshot;
    std::shared_ptr<QuillShowAttempt> currentAttempt;
    std::vector<std::shared_ptr<QuillShowAttempt>> attempts;
    std::set<std::string> attemptedTokens;

    int64_t Id() const { return context.SessionId(); }
    bool HasUnresolvedAttempt() const { return currentAttempt && currentAttempt->IsUnresolved(); }
    std::string ToString() const;
};
