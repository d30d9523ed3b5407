#pragma once
// Loads and shows one full-screen advert format (interstitial or rewarded) from a tiered plan of ad units.
//
// It talks to the native side only through its platform adapter, reports to the ad handler only through its
// host, reads clocks, network and scene state from its environment, logs through its logger and keeps the
// format's fill history. Everything happens inside `Tick` (once per frame, main thread) and the ad handler's
// calls; only `EnqueueNativeEvent` runs on the native bridge's thread, and it only appends under a lock.
//
// Loading runs in cycles: a cycle starts at the tier that filled best recently (else the default tier), falls
// back to the default, retries the default with a back-off (2, 4 ... 32 s) and a network wait, and upgrades
// to dearer tiers within a budget of three loads. A show request becomes a session that dispatches attempts
// on loaded adverts, falls back along the chain of upgrades or to the default tier within a 30 s intent,
// re-decides a failed rewarded show against the interstitial's value, hands the request over to the other
// format or reports the failure; missing native records are reconciled with the adapter. A session never
// waits for ever: once its intent has ended, an attempt left unknown by six reconciles in a row is given up,
// and a displayed advert whose close never comes is given up after 120 s of foreground running time; both end
// as a failure without reward.
//
// The routines (preparation, recovery, upgrade, issue step, session) are coroutines stepped by two tasks, at
// most 64 steps per task per tick. Log lines are machine-readable (an event word and key=value pairs, numbers
// as "0.######"); developer narration goes through the logger's `Dev` only when its developer mode is on.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "publisher/ads/FillHistoryStore.h"
#include "publisher/ads/IMaxFullscreenAdapter.h"
#include "publisher/ads/IQuillEnvironment.h"
#include "publisher/ads/IQuillFullscreenHost.h"
#include "publisher/ads/IQuillLogger.h"
#include "publisher/ads/QuillCandidate.h"
#include "publisher/ads/QuillCycle.h"
#include "publisher/ads/QuillFormatProfile.h"
#include "publisher/ads/QuillLoadRequest.h"
#include "publisher/ads/QuillPlanBuildResult.h"
#include "publisher/ads/QuillRoutine.h"
#include "publisher/ads/QuillShowContext.h"
#include "publisher/ads/QuillShowSession.h"

class QuillFullscreenCoordinator {
public:
    using PlanProvider = std::function<QuillPlanBuildResult()>;

    static constexpr double LOAD_DEADLINE_SECONDS = 600.0;
    static constexpr double SHOW_INTENT_SECONDS = 30.0;
    static constexpr double SHOW_CONFIRM_SECONDS = 10.0;
    static constexpr double RECONCILE_RETRY_SECONDS = 5.0;
    static constexpr double HIDDEN_RECONCILE_SECONDS = 10.0;
    static constexpr double ADVANCE_DELAY_AFTER_CLOSE_SECONDS = 0.3;
    static constexpr double DISPLAYED_INSTANCE_RELEASE_SECONDS = 600.0;
    static constexpr double FAILED_DISPLAY_RELEASE_SECONDS = 60.0;
    static constexpr double HEALTH_CHECK_SECONDS = 5.0;
    static constexpr double NETWORK_CHECK_INTERVAL_SECONDS = 2.0;
    static constexpr double INTENT_EXPIRY_DETECTION_SLACK_SECONDS = 1.0;
    static constexpr double MAX_RUNNING_DELTA_SECONDS = 1.0;
    static constexpr int32_t MAX_PUMP_STEPS_PER_TICK = 64;
    static constexpr size_t MAX_ATTEMPT_RECORDS = 64;
    static constexpr const char* STOP_SELECTION = "StopSelection";
    // Give-up rules of a session whose intent has ended.
    static constexpr int32_t MAX_UNKNOWN_RECONCILES = 6;
    static constexpr double DISPLAYED_WITHOUT_CLOSE_GIVE_UP_SECONDS = 120.0;
    // The reconcile evidence window handed to the adapter.
    static constexpr double RECONCILE_EVIDENCE_WINDOW_SECONDS = 10.0;

    // A cooperative task: one routine, the wait it last yielded, and whether it was cancelled or ran out.
    using QuillTask = ::QuillTask;
    // What one issue step produced.
    struct IssueBox {
        std::shared_ptr<QuillCandidate> result;
        bool isSkipped = false;
        bool isReused = false;
        bool isBudgetRejected = false;
        bool isCancelled = false;
    };
    struct RecoverBox {
        std::shared_ptr<QuillCandidate> result;
        std::shared_ptr<QuillRound> round;
    };
    struct UpgradeBox {
        std::shared_ptr<QuillCandidate> result;
    };

    QuillFullscreenCoordinator(const QuillFormatProfile& profile,
                               std::shared_ptr<IMaxFullscreenAdapter> adapter, IQuillFullscreenHost* host,
                               IQuillEnvironment* environment, std::shared_ptr<IQuillLogger> logger,
                               std::shared_ptr<FillHistoryStore> fillHistory, PlanProvider planProvider);
    // The interstitial profile.
    QuillFullscreenCoordinator(std::shared_ptr<IMaxFullscreenAdapter> adapter, IQuillFullscreenHost* host,
                               IQuillEnvironment* environment, std::shared_ptr<IQuillLogger> logger,
                               std::shared_ptr<FillHistoryStore> fillHistory, PlanProvider planProvider);
    // Shuts the adapter down first, so no native event reaches a coordinator that is gone.
    ~QuillFullscreenCoordinator();
    QuillFullscreenCoordinator(const QuillFullscreenCoordinator&) = delete;
    QuillFullscreenCoordinator& operator=(const QuillFullscreenCoordinator&) = delete;

    // ---- Life cycle ----
    // Builds the plan and starts the first cycle; once only, never after `Shutdown`.
    void OnMaxInitialized();
    // The runtime plan changed: rebuilt at the next tick without a show in progress.
    void RequestPlanReload();
    void Tick();
    // Any thread: the adapter's event sink. Only appends under the event lock.
    void EnqueueNativeEvent(QuillNativeEventPtr event);
    void OnApplicationPause(bool isPaused);
    void Shutdown();

    // ---- Queries (main thread) ----
    // Whether a show request would find an advert now; starts the background recovery when it would not.
    bool IsReady();
    // The same check without touching the background routines (the other format's hand-over checks).
    bool HasShowableCandidate();
    // The revenue of the advert a show would pick, -1 when none.
    double GetSelectedRevenue();
    // Creates a show session; false when refused (before start or after shut-down: the host hears of the
    // failure at the next tick; while a session is active: no callback at all).
    bool StartShow(QuillShowPurpose purpose, RewardShowType rewardShowType);

    // ---- State ----
    const QuillFormatProfile& Profile() const { return m_profile; }
    const QuillAdPlanPtr& Plan() const { return m_plan; }
    const std::shared_ptr<QuillCycle>& CurrentCycle() const { return m_cycle; }
    const std::shared_ptr<QuillShowSession>& CurrentSession() const { return m_session; }
    const std::shared_ptr<QuillShowSession>& LastClosedSession() const { return m_lastClosedSession; }
    const std::vector<std::shared_ptr<QuillCandidate>>& Candidates() const { return m_candidates; }
    int32_t TotalLoadsIssued() const { return m_totalLoadsIssued; }
    double RunningTime() const { return m_runningTime; }
    int32_t ActiveRequestCount() const { return static_cast<int32_t>(m_requests.size()); }
    // Started, holding a plan and not shut down.
    bool IsStarted() const { return m_isStarted && m_plan != nullptr && !m_isShutdown; }
    bool HasActiveSession() const { return m_session != nullptr && !m_session->isTerminal; }
    bool IsShutdown() const { return m_isShutdown; }
    bool IsPaused() const { return m_isPaused; }
    bool IsPlanReloadRequested() const { return m_isPlanReloadRequested; }
    size_t PendingNativeEvents() const;
    size_t AttemptRecordCount() const { return m_attempts.size(); }
    std::shared_ptr<QuillShowAttempt> FindAttempt(int64_t attemptId) const;
    // The owner task's name ("Prepare", "RecoverInvalidated", "BackgroundRecovery"), empty when none runs.
    std::string OwnerTaskName() const;
    IMaxFullscreenAdapter& Adapter() { return *m_adapter; }
    FillHistoryStore* FillHistory() const { return m_history.get(); }

private:
    // Tests drive the issue step on its own, to reach the budget rules the routines guard earlier.
    friend struct QuillCoordinatorTestAccess;

    using CandidatePtr = std::shared_ptr<QuillCandidate>;
    using CyclePtr = std::shared_ptr<QuillCycle>;
    using SessionPtr = std::shared_ptr<QuillShowSession>;
    using AttemptPtr = std::shared_ptr<QuillShowAttempt>;
    using RequestPtr = std::shared_ptr<QuillLoadRequest>;
    using Condition = std::function<bool()>;

    // ---- Logging ----
    void Info(const std::string& line) const;
    void Warn(const std::string& line) const;
    void Error(const std::string& line) const;
    bool DevOn() const;
    void Dev(const std::string& narration) const;

    // ---- Guarded host calls: a failure is logged and the call skipped (a question answers no) ----
    template <class F>
    void HostDo(F&& call);
    template <class F>
    bool HostAsk(F&& question);

    // ---- Tasks (tick) ----
    void StartOwnerTask(const char* name, QuillRoutine routine);
    void StartSessionTask(std::string name, QuillRoutine routine);
    void CancelOwnerTask();
    void CancelSessionTask();
    void Pump(const std::shared_ptr<QuillTask>& task, bool isSessionTask);
    void OnTaskCrashed(const std::shared_ptr<QuillTask>& task, bool isSessionTask);
    void Defer(std::function<void()> action);
    void RunDeferredActions();
    void DrainNativeEvents();
    void HandleNativeEvent(const QuillNativeEventPtr& event);
    void HealthCheck();

    // ---- Plan, cycles and preparation ----
    bool MayRun(const CyclePtr& cycle) const;
    void CreateCycle(double advanceAfter);
    void StartPrepare(double advanceAfter);
    void ApplyPlanReloadIfIdle();
    void RestartAfterExpiryIfIdle();
    void EnsureBackgroundTask(const char* trigger);
    void TryCompletePreparation(const CyclePtr& cycle, const CandidatePtr& best);
    void StopSelection(const CyclePtr& cycle, QuillStopReason reason, const CandidatePtr& best);
    void RecordSelectionPredecessor(const CyclePtr& cycle, const CandidatePtr& next,
                                    const CandidatePtr& best);
    QuillRoutine PrepareRoutine(CyclePtr cycle);
    QuillRoutine RecoveryRoutine(CyclePtr cycle);
    QuillRoutine NetworkWait(CyclePtr cycle, Condition mayRun);
    QuillRoutine DefaultRecovery(CyclePtr cycle, int32_t firstDelay, std::shared_ptr<RecoverBox> box);
    QuillRoutine UpgradePhase(CyclePtr cycle, std::shared_ptr<QuillRound> round, CandidatePtr best,
                              std::shared_ptr<UpgradeBox> box);

    // ---- Loads and the pool ----
    QuillRoutine IssueOnce(CyclePtr cycle, std::shared_ptr<QuillRound> round, int32_t targetIndex,
                           QuillIssueReason reason, SessionPtr session, Condition mayRun,
                           std::shared_ptr<IssueBox> box);
    bool IsAnyFullscreenDisplaying();
    RequestPtr RegisterRequest(const CyclePtr& cycle, const std::shared_ptr<QuillRound>& round,
                               const QuillPlanEntry& target, QuillIssueReason reason);
    void Submit(const RequestPtr& request);
    void ReleaseEntries(const RequestPtr& request);
    void SettleFailed(const RequestPtr& request, const std::string& reason, bool isNative, int32_t code,
                      const std::string& message);
    void SettleSuccess(const RequestPtr& request, const QuillNativeEvent& event);
    void RecordFill(const QuillCandidate& candidate);
    void RetireRequest(const RequestPtr& request, const std::string& reason);
    void RetireCandidate(const CandidatePtr& candidate, const std::string& reason);
    QuillRetireResult GuardedRetire(int64_t generation);
    void Prune();
    bool IsHeldOpen(const QuillCandidate& candidate) const;
    void ExpireCache(const char* trigger);
    void ScheduleRelease(int64_t generation, double delaySeconds);
    void CheckDeferredReleases(double now);
    void CheckLoadDeadlines(double now);
    RequestPtr ActiveRequestOf(const QuillNativeEvent& event) const;
    void OnLoaded(const QuillNativeEvent& event);
    void OnLoadFailed(const QuillNativeEvent& event);
    void OnExpiredReloaded(const QuillNativeEvent& event);

    // ---- Selection ----
    CandidatePtr SelectForShow(const CyclePtr& cycle);
    bool IsRecoveryEligible(const QuillCycle& cycle, const QuillCandidate& candidate) const;
    CandidatePtr BestReady(const std::vector<CandidatePtr>& pool);
    bool IsReadyAtNative(const QuillCandidate& candidate);
    bool IsUntriedSelectable(const QuillShowSession& session, const QuillCandidate& candidate) const;
    std::pair<CandidatePtr, const char*> SessionFallback(const SessionPtr& session);
    CandidatePtr CurrentPathEligible(const CyclePtr& cycle, const SessionPtr& session);
    CandidatePtr Reusable(const std::string& unitId, const SessionPtr& session);
    CandidatePtr FindByToken(const std::string& token) const;
    CandidatePtr FindByGeneration(int64_t generation) const;

    // ---- Show sessions ----
    QuillSessionEndCause EvaluateIntent(const QuillShowSession& session) const;
    bool IsIntentValid(const QuillShowSession& session) const;
    bool IsAutoShowPossible();
    void DispatchAttempt(const SessionPtr& session, const CandidatePtr& candidate, const std::string& reason);
    void NotPresented(const AttemptPtr& attempt, QuillAttemptState state, const std::string& reason);
    void RevokeOnContradiction(const SessionPtr& session);
    void CheckSessionTimers(double now);
    QuillRoutine SessionRoutine(SessionPtr session);
    QuillRoutine SessionDefaultRecovery(SessionPtr session, std::shared_ptr<RecoverBox> box);
    std::shared_ptr<QuillWait> NextTick(const SessionPtr& session) const;
    void EndWithoutDisplay(const SessionPtr& session, const std::string& reasonText);
    void CompleteSessionFailed(const SessionPtr& session);
    void EndInterAsRewardWithoutDisplay(const SessionPtr& session);
    void EndRewardedWithoutDisplay(const SessionPtr& session, bool hadContinuation);
    void RestartAfterRewardedNotDisplayed(const SessionPtr& session);
    void CloseSessionAfterDisplay(const SessionPtr& session);

    // ---- Display outcomes and reconcile ----
    AttemptPtr AttemptOf(const QuillNativeEvent& event) const;
    SessionPtr SessionOf(const QuillShowAttempt& attempt) const;
    engine::MaxAdInfoPtr InfoOf(const QuillShowAttempt& attempt, const QuillNativeEventPtr& event) const;
    void ApplyDisplay(const AttemptPtr& attempt, const QuillNativeEventPtr& event);
    void OnDisplayFailed(const AttemptPtr& attempt, const QuillNativeEventPtr& event);
    void ApplyClose(const AttemptPtr& attempt, const QuillNativeEventPtr& event);
    void OnClicked(const AttemptPtr& attempt, const QuillNativeEventPtr& event);
    void ApplyReward(const AttemptPtr& attempt, const QuillNativeEventPtr& event);
    void CloseDisplayedAttempt(const AttemptPtr& attempt, engine::MaxAdInfoPtr info, bool reportPlayDuration);
    QuillReconcileResult Reconcile(const AttemptPtr& attempt);
    void PendingReconcile(const AttemptPtr& attempt);
    void DisplayedReconcile(const AttemptPtr& attempt);
    void ApplyRecordedReward(const AttemptPtr& attempt, const QuillReconcileResult& answer);
    void MarkUnknown(const AttemptPtr& attempt, const std::string& evidence);
    void ForceClose(const AttemptPtr& attempt, const std::string& evidence);
    void InferDisplay(const AttemptPtr& attempt, const std::string& evidence);
    void AbandonUnconfirmed(const AttemptPtr& attempt, const std::string& evidence);
    void GiveUpDisplayedWithoutClose(const AttemptPtr& attempt);
    void PruneAttempts();

    // ---- Narration helpers ----
    static std::string Describe(const CandidatePtr& candidate);
    static std::string TextOf(const CandidatePtr& candidate);
    std::string PlanText(const QuillAdPlan& plan) const;

    // Collaborators.
    const QuillFormatProfile& m_profile;
    std::shared_ptr<IMaxFullscreenAdapter> m_adapter;
    IQuillFullscreenHost* m_host;
    IQuillEnvironment* m_env;
    std::shared_ptr<IQuillLogger> m_log;
    std::shared_ptr<FillHistoryStore> m_history;
    PlanProvider m_planProvider;

    // Event queue: the only state touched off the main thread.
    mutable std::mutex m_eventLock;
    std::vector<QuillNativeEventPtr> m_pendingEvents;
    bool m_isQueueClosed = false;  // guarded by m_eventLock: set by `Shutdown`
    std::vector<QuillNativeEventPtr> m_drainBuffer;

    // Tables.
    std::vector<CandidatePtr> m_candidates;
    std::map<int64_t, RequestPtr> m_requests;
    std::map<std::string, RequestPtr> m_unitActiveLoads;
    // Attempt records keep their session alive (an attempt refers to its session weakly), so late native
    // events still find the request they belong to.
    struct AttemptRecord {
        AttemptPtr attempt;
        SessionPtr session;
    };
    std::map<int64_t, AttemptRecord> m_attempts;
    std::map<int64_t, double> m_deferredReleaseAt;
    std::vector<std::pair<int64_t, std::function<void()>>> m_deferred;
    std::vector<CandidatePtr> m_selectBuffer;
    std::vector<CandidatePtr> m_readyBuffer;

    // Current objects.
    QuillAdPlanPtr m_plan;
    CyclePtr m_cycle;
    SessionPtr m_session;
    SessionPtr m_lastClosedSession;
    std::shared_ptr<QuillTask> m_ownerTask;
    std::shared_ptr<QuillTask> m_sessionTask;

    // Flags.
    bool m_isStarted = false;
    bool m_isShutdown = false;
    bool m_isRestartAfterExpiryPending = false;
    bool m_isPlanReloadRequested = false;
    bool m_isPaused = false;

    // Counters.
    int64_t m_cycleCounter = 0;
    int64_t m_generationCounter;
    int64_t m_attemptCounter;
    int64_t m_sessionCounter = 0;
    int64_t m_loadSequenceCounter = 0;
    int64_t m_tickIndex = 0;
    int32_t m_totalLoadsIssued = 0;

    // Clocks.
    double m_runningTime = 0.0;
    double m_lastTickRealtime = -1.0;
    double m_lastRunningDelta = 0.0;
    double m_nextHealthCheckAtRunning = 0.0;
    int32_t m_pauseSerial = 0;
    int32_t m_tickPauseSerial = 0;
    bool m_isResumedThisTick = false;
};

template <class F>
void QuillFullscreenCoordinator::HostDo(F&& call) {
    if (m_host == nullptr) return;
    try {
        call(*m_host);
    } catch (const std::exception& e) {
        Error(std::string("HostCallbackException error=") + e.what());
    } catch (...) {
        Error("HostCallbackException error=unknown");
    }
}

template <class F>
bool QuillFullscreenCoordinator::HostAsk(F&& question) {
    if (m_host == nullptr) return false;
    try {
        return question(*m_host);
    } catch (const std::exception& e) {
        Error(std::string("HostCallbackException error=") + e.what());
    } catch (...) {
        Error("HostCallbackException error=unknown");
    }
    return false;
}
