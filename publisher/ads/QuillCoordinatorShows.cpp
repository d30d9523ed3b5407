// The coordinator's shows: show sessions with their attempts, fallbacks, default retries within the intent
// and hand-overs between formats; then what display events, closes, clicks, rewards and reconcile answers do
// to a dispatched attempt, and the rules that end a session that would otherwise wait for ever.
#include <algorithm>
#include <exception>
#include <utility>

#include "publisher/ads/CsMaxPolicy.h"
#include "publisher/ads/QuillFullscreenCoordinator.h"
#include "publisher/ads/QuillLogText.h"

using QuillLogText::Bool;
using QuillLogText::Int;
using QuillLogText::Num;

// ---- Intent ----

QuillSessionEndCause QuillFullscreenCoordinator::EvaluateIntent(const QuillShowSession& session) const {
    // The order decides which cause is reported when several apply: shutdown, then a cause already
    // recorded, then a scene change, then the deadline. A recorded cause therefore stays the
    // answer even if the scene changes later. The deadline itself is already too late: with a
    // deadline of 60, a clock reading of 60 gives IntentTimeout.
    if (m_isShutdown) return QuillSessionEndCause::Shutdown;
    if (session.isIntentRevoked) return session.revokeCause;
    if (m_env->SceneGeneration() != session.context.SceneGeneration())
        return QuillSessionEndCause::SceneChanged;
    if (m_env->RealtimeNow() >= session.intentDeadline) return QuillSessionEndCause::IntentTimeout;
    return QuillSessionEndCause::None;
}

bool QuillFullscreenCoordinator::IsIntentValid(const QuillShowSession& session) const {
    return EvaluateIntent(session) == QuillSessionEndCause::None;
}

bool QuillFullscreenCoordinator::IsAutoShowPossible() {
    // Checked before the session routine opens another advert by itself: the application must be
    // in the foreground, and no other fullscreen may be active.
    return m_env->IsForeground() &&
           !HostAsk([](IQuillFullscreenHost& host) { return host.IsOtherFullscreenActive(); });
}

// Ends the intent when platform reports contradict each other or an outcome stays unconfirmed, so
// that the session opens no further advert. It replaces a cause recorded earlier, and it is
// ignored for a session that is no longer current.
void QuillFullscreenCoordinator::RevokeOnContradiction(const SessionPtr& session) {
    if (!session || session != m_session) return;
    session->revokeCause = QuillSessionEndCause::PlatformUnconfirmed;
    session->isIntentRevoked = true;
    session->isRevokedWhileForeground = false;
}

std::shared_ptr<QuillWait> QuillFullscreenCoordinator::NextTick(const SessionPtr& session) const {
    // The index is copied now, so the wait ends on a later tick and not on the one that creates
    // it. It also ends when the session becomes terminal, so a caller may resume with a finished
    // session.
    int64_t tick = m_tickIndex;
    return QuillUntil([this, tick, session] { return m_tickIndex > tick || session->isTerminal; });
}

// ---- Show request ----

bool QuillFullscreenCoordinator::StartShow(QuillShowPurpose purpose, RewardShowType rewardShowType) {
    // Returning true means that a session was opened, not that an advert was displayed. Before the
    // start no cycle is named, so the context carries cycle id 0, and the failure callback goes
    // through Defer.
    if (!IsStarted()) {
        QuillShowContext context(++m_sessionCounter, 0, purpose, rewardShowType, m_env->SceneGeneration());
        Warn("ShowRejectedBeforeStart " + context.ToString());
        Defer([this, context] {
            HostDo([&context](IQuillFullscreenHost& host) { host.OnQuillShowFailed(context); });
        });
        return false;
    }
    // A second request during a session gets false without a failure callback and leaves the
    // running session as it is.
    if (HasActiveSession()) {
        Error("ShowIgnoredSessionActive active=" + m_session->ToString());
        return false;
    }
    ExpireCache("Show");
    // The background task and the session must not drive the same cycle at once, so a selection
    // still preparing is stopped and the task is cancelled before an advert is chosen.
    if (m_ownerTask) {
        if (!m_ownerTask->isDone && m_cycle->State() == QuillCycleState::Preparing)
            StopSelection(m_cycle, QuillStopReason::ShowRequested, nullptr);
        CancelOwnerTask();
    }
    bool otherActive = HostAsk([](IQuillFullscreenHost& host) { return host.IsOtherFullscreenActive(); });
    // With another fullscreen active nothing is dispatched now. The session is opened all the
    // same, and its routine decides how to go on.
    CandidatePtr selected = otherActive ? nullptr : SelectForShow(m_cycle);

    QuillShowContext context(++m_sessionCounter, m_cycle->Id(), purpose, rewardShowType,
                             m_env->SceneGeneration());
    auto session = std::make_shared<QuillShowSession>(context, m_cycle, m_env->RealtimeNow());
    // A copy, so that fallback follows the predecessors known at the time of the request.
    // OnExpiredReloaded adds entries for replaced tokens to it.
    session->chainSnapshot = m_cycle->PredecessorOf();
    session->state = QuillSessionState::ShowPending;
    m_session = session;
    m_lastClosedSession.reset();

    Info("ShowRequested " + context.ToString() + " issued=" + Int(m_cycle->IssuedRequestCount()) +
         " recoveryOnly=" + Bool(m_cycle->IsRecoveryOnly()) + " selected=" + TextOf(selected));
    if (DevOn()) {
        std::string chosen = selected      ? Describe(selected)
                             : otherActive ? std::string("无（其他全屏广告占用）")
                                           : std::string("无可展示候选");
        Dev("展示#" + Int(session->Id()) + " 用途=" + Narrate(purpose) + " 选中=" + chosen);
    }
    if (selected) {
        // Dispatched before the routine starts, so that the routine's first pass finds the attempt
        // in currentAttempt and deals with its outcome first.
        DispatchAttempt(session, selected, "Selected");
    } else if (!otherActive) {
        session->state = QuillSessionState::RecoveringDefault;
        Info("ShowWithoutCandidate " + context.ToString() + " -> RecoveringDefault");
    }
    StartSessionTask("Session" + Int(session->Id()), SessionRoutine(session));
    return true;
}

// Reserves a candidate for a new attempt and submits it to the adapter. The bookkeeping comes
// before TryShowOwned, so that an event carrying the attempt id can be matched and the advert
// cannot be picked again. The caller must pass a candidate that is selectable and that this
// session has not tried.
void QuillFullscreenCoordinator::DispatchAttempt(const SessionPtr& session, const CandidatePtr& candidate,
                                                 const std::string& reason) {
    auto attempt = std::make_shared<QuillShowAttempt>();
    attempt->id = ++m_attemptCounter;
    attempt->session = session;
    attempt->candidate = candidate;
    attempt->adToken = candidate->AdToken();
    session->attempts.push_back(attempt);
    session->attemptedTokens.insert(attempt->adToken);
    session->currentAttempt = attempt;
    m_attempts[attempt->id] = AttemptRecord{attempt, session};
    candidate->SetReservedAttemptId(attempt->id);
    if (session->state != QuillSessionState::Showing) session->state = QuillSessionState::ShowPending;
    attempt->showSubmittedAtWall = m_env->WallNow();
    attempt->dispatchedAtRunning = m_runningTime;
    // The first reconcile is due only after the confirm interval, which gives the display event
    // time to arrive by itself.
    attempt->nextReconcileAtRunning = m_runningTime + SHOW_CONFIRM_SECONDS;

    QuillShowCommandResult result = QuillShowCommandResult::Indeterminate("");
    try {
        result = m_adapter->TryShowOwned(candidate->Generation(), attempt->adToken, attempt->id);
    } catch (const std::exception& e) {
        // A throw does not prove that nothing was shown, so it is treated as indeterminate and not
        // as a rejection.
        result = QuillShowCommandResult::Indeterminate(std::string("Exception:") + e.what());
    }
    auto predecessor = session->chainSnapshot.find(attempt->adToken);
    Info("ShowAttempt " + session->context.ToString() + " " + attempt->ToString() +
         " adToken=" + attempt->adToken + " unit=" + candidate->UnitId() + " predecessorAdToken=" +
         (predecessor != session->chainSnapshot.end() ? predecessor->second : std::string("-")) +
         " reason=" + reason + " result=" + EnumName(result.Kind()) + " detail=" + result.Reason());
    switch (result.Kind()) {
        case QuillShowCommandKind::RejectedBeforeDispatch:
            NotPresented(attempt, QuillAttemptState::Rejected, "ShowRejected:" + result.Reason());
            break;
        case QuillShowCommandKind::NativeDispatched:
            attempt->state = QuillAttemptState::Dispatched;
            break;
        // The advert may or may not be on screen. The attempt counts as dispatched, but its
        // reconcile time is moved to now, so that the next timer check can ask the adapter without
        // waiting for the confirm interval.
        case QuillShowCommandKind::Indeterminate:
            attempt->state = QuillAttemptState::Dispatched;
            attempt->nextReconcileAtRunning = m_runningTime;
            break;
    }
}

// Records that an attempt ended without a display; an attempt already ended or displayed is left
// alone. The failure reaches beyond the attempt: the cycle becomes recovery-only, which closes its
// selection budget, and lastFailedToken switches the session to SessionFallback. The follow-up
// itself is left to the session routine, which waits for the attempt to resolve.
void QuillFullscreenCoordinator::NotPresented(const AttemptPtr& attempt, QuillAttemptState state,
                                              const std::string& reason) {
    if (attempt->IsEndedWithoutDisplay() || attempt->isDisplayProcessed) return;
    SessionPtr session = SessionOf(*attempt);
    attempt->reason = reason;
    attempt->state = state;
    const CandidatePtr& candidate = attempt->candidate;
    candidate->SetIsFailed(true);
    CyclePtr cycle = session ? session->cycle : m_cycle;
    if (cycle) {
        cycle->FailedTokens().insert(attempt->adToken);
        cycle->SetIsRecoveryOnly(true);
    }
    if (session) {
        session->lastFailedToken = attempt->adToken;
        // Only a failure of the default unit lengthens the pause, because recovery loads that same
        // unit again and would otherwise repeat the failure at once.
        if (cycle && cycle->Plan()->IsDefaultUnit(candidate->UnitId()))
            session->defaultBackoffSeconds = CsMaxPolicy::NextBackoffSeconds(session->defaultBackoffSeconds);
    }
    // After a failed display the native instance is kept for a while and released by
    // CheckDeferredReleases; a rejected or cancelled one is retired immediately. The failed flag
    // set above has already taken the candidate out of selection in both cases.
    if (state == QuillAttemptState::DisplayFailed) {
        ScheduleRelease(candidate->Generation(), FAILED_DISPLAY_RELEASE_SECONDS);
    } else {
        RetireCandidate(candidate, EnumName(state));
    }
    std::string context = session ? session->context.ToString() : std::string();
    Info(std::string(state == QuillAttemptState::Rejected ? "ShowRejected" : "DisplayFailed") + " " +
         context + " " + attempt->ToString() + " unit=" + candidate->UnitId() + " reason=" + reason +
         " recoveryOnly=True issued=" + Int(cycle ? cycle->IssuedRequestCount() : 0));
    if (DevOn() && session) {
        Dev("展示#" + Int(session->Id()) + " " + Describe(candidate) + " 未展示（" + reason +
            "），本周期之后只补默认档、不再升档");
    }
}

// ---- Session routine ----

QuillRoutine QuillFullscreenCoordinator::SessionRoutine(SessionPtr session) {
    // Each pass first waits for the current attempt and then chooses a follow-up according to the
    // purpose. Outcomes are written elsewhere, by event handling, reconciles and
    // CheckSessionTimers; the routine only reacts to them. After a yield the session may be
    // terminal or its intent over, so one of these is checked again before anything is dispatched.
    while (true) {
        if (AttemptPtr attempt = session->currentAttempt) {
            if (attempt->IsUnresolved()) {
                auto wait = QuillUntil(
                    [attempt, session] { return !attempt->IsUnresolved() || session->isTerminal; });
                co_yield wait;
            }
            if (session->isTerminal) co_return;
            // A real display leaves nothing to choose. The routine just waits, and the close
            // handling ends the session and cancels this task.
            if (attempt->HasRealDisplay()) {
                auto wait = QuillUntil([session] { return session->isTerminal; });
                co_yield wait;
                co_return;
            }
            // Reached only when the attempt ended without a display. Clearing it lets the next
            // pass skip the wait above.
            session->currentAttempt.reset();
            session->state = QuillSessionState::ShowRecovering;
        }
        if (!IsIntentValid(*session)) {
            CompleteSessionFailed(session);
            co_return;
        }
        const QuillShowPurpose purpose = session->context.Purpose();
        // An interstitial in place of a rewarded advert gets at most one attempt. There is no
        // fallback to another interstitial, only a hand-over or a failure, decided one tick later.
        if (purpose == QuillShowPurpose::InterAsReward) {
            auto next = NextTick(session);
            co_yield next;
            if (!session->isTerminal) EndInterAsRewardWithoutDisplay(session);
            co_return;
        }
        if (purpose == QuillShowPurpose::Rewarded) {
            auto next = NextTick(session);
            co_yield next;
            if (session->isTerminal) co_return;
            // Re-decision: go on with another rewarded advert unless the interstitial is worth more.
            CandidatePtr continuation;
            const char* reason = "SelectedAfterWait";
            if (IsIntentValid(*session) && IsAutoShowPossible()) {
                if (session->lastFailedToken) {
                    auto fallback = SessionFallback(session);
                    continuation = fallback.first;
                    reason = fallback.second;
                } else {
                    continuation = SelectForShow(session->cycle);
                }
                // SelectForShow does not know which tokens this session has tried, so the check is
                // made here for both sources.
                if (continuation && !IsUntriedSelectable(*session, *continuation)) continuation.reset();
            }
            bool interWorthMore = false;
            // The host compares values only if there is an advert to continue with. Without one,
            // the flag stays false and the branch below ends the session.
            if (continuation) {
                double revenue = continuation->Revenue();
                interWorthMore = HostAsk([revenue](IQuillFullscreenHost& host) {
                    return host.IsInterstitialMoreValuable(revenue);
                });
            }
            if (DevOn()) {
                Dev("展示#" + Int(session->Id()) + " 激励重新决策：" +
                    (continuation ? "就绪激励=" + Describe(continuation) +
                                        " 插屏更值钱=" + (interWorthMore ? "是" : "否")
                                  : std::string("没有就绪激励")));
            }
            if (continuation && !interWorthMore) {
                Info(std::string(reason) + " " + session->context.ToString() + " next=" +
                     continuation->ToString() + " issued=" + Int(session->cycle->IssuedRequestCount()));
                if (DevOn()) {
                    std::string path = std::string(reason) == "DisplayFallbackPrevious" ? "成功链上一级"
                                       : std::string(reason) == "DisplayFallbackDefault" ? "默认档"
                                                                                         : "当前最优";
                    Dev("展示#" + Int(session->Id()) + " → 继续播放激励 " + Describe(continuation) + "（" +
                        path + "）");
                }
                DispatchAttempt(session, continuation, reason);
                continue;
            }
            // A continuation that still exists here lost the comparison with the interstitial.
            // Passing that on lets the hand-over be labelled HighEcpm instead of NotReady.
            EndRewardedWithoutDisplay(session, continuation != nullptr);
            co_return;
        }

        // An interstitial: the next advert along the chain, the default, or the current best.
        CandidatePtr next;
        std::string reason = "Selected";
        if (session->lastFailedToken) {
            auto fallback = SessionFallback(session);
            next = fallback.first;
            reason = fallback.second;
        } else {
            next = SelectForShow(session->cycle);
        }
        // With no ready advert, the default unit is loaded within the same session. A null result
        // without a terminal session means that recovery had to stop, and the session then fails.
        if (!next) {
            auto recovered = std::make_shared<RecoverBox>();
            QUILL_RUN(SessionDefaultRecovery(session, recovered));
            if (session->isTerminal) co_return;
            if (!recovered->result) {
                CompleteSessionFailed(session);
                co_return;
            }
            next = recovered->result;
            reason = session->lastFailedToken ? "DisplayFallbackDefault" : "SelectedAfterWait";
        }
        {
            // One tick passes even when the candidate was already at hand, so a follow-up is not
            // dispatched in the same tick as the outcome before it.
            auto tick = NextTick(session);
            co_yield tick;
        }
        // The wait for the foreground is bounded by the intent: the deadline, a scene change or a
        // revocation ends it too.
        while (IsIntentValid(*session) && !IsAutoShowPossible()) {
            auto wait =
                QuillUntil([this, session] { return !IsIntentValid(*session) || IsAutoShowPossible(); });
            co_yield wait;
        }
        if (!IsIntentValid(*session)) {
            CompleteSessionFailed(session);
            co_return;
        }
        // Checked again because the waits above may have cost the advert its readiness. If it no
        // longer fits, nothing is dispatched, and the loop starts over with currentAttempt empty
        // and chooses anew.
        if (IsUntriedSelectable(*session, *next) && IsReadyAtNative(*next)) {
            Info(reason + " " + session->context.ToString() + " next=" + next->ToString() +
                 " issued=" + Int(session->cycle->IssuedRequestCount()));
            if (DevOn()) {
                std::string path = reason == "DisplayFallbackPrevious"  ? "成功链上一级"
                                   : reason == "DisplayFallbackDefault" ? "默认档"
                                                                        : "当前最优";
                Dev("展示#" + Int(session->Id()) + " 改播 " + Describe(next) + "（" + path +
                    "，不重新计数）");
            }
            DispatchAttempt(session, next, reason);
        }
    }
}

QuillRoutine QuillFullscreenCoordinator::SessionDefaultRecovery(SessionPtr session,
                                                                std::shared_ptr<RecoverBox> box) {
    // Ties the recovery to this one session: it stops when another session takes over, when the
    // coordinator is no longer started or when the intent ends. The box is then left without a
    // result.
    Condition mayRun = [this, session] {
        return session == m_session && IsStarted() && IsIntentValid(*session);
    };
    CyclePtr cycle = session->cycle;
    // The default tier is taken from the last place in the plan.
    const int32_t defaultIndex = cycle->Plan()->Count() - 1;
    // Starts from the pause left by earlier default failures in this session. A value below 1
    // skips the pause, so a first recovery goes straight to the network check and the request.
    int32_t backoff = session->defaultBackoffSeconds;
    while (true) {
        if (!mayRun()) co_return;
        if (CandidatePtr eligible = CurrentPathEligible(cycle, session)) {
            box->result = eligible;
            co_return;
        }
        session->state = QuillSessionState::RecoveringDefault;
        cycle->SetIsWaitingForDefault(true);
        if (backoff >= 1) {
            Info("RecoveringDefault " + session->context.ToString() +
                 " issued=" + Int(cycle->IssuedRequestCount()) + " backoff=" + Int(backoff) + "s");
            double until = m_env->RealtimeNow() + backoff;
            auto wait =
                QuillUntil([this, mayRun, until] { return !mayRun() || m_env->RealtimeNow() >= until; });
            co_yield wait;
            if (!mayRun()) co_return;
            // An advert may have become eligible during the pause, so the pool is looked at once
            // more before a request is spent.
            if (CandidatePtr eligible = CurrentPathEligible(cycle, session)) {
                box->result = eligible;
                co_return;
            }
        }
        QUILL_RUN(NetworkWait(cycle, mayRun));
        if (!mayRun()) co_return;
        // A fresh round for each pass is required, since IssueOnce skips units already processed
        // in the round it is given and would skip the second try of the default.
        std::shared_ptr<QuillRound> round = cycle->BeginRound();
        auto issued = std::make_shared<IssueBox>();
        QUILL_RUN(
            IssueOnce(cycle, round, defaultIndex, QuillIssueReason::DefaultRetry, session, mayRun, issued));
        // A fill ends the recovery only if this session can still show it. Otherwise the pause
        // grows and the loop goes on, unless the step was cancelled.
        if (issued->result && IsUntriedSelectable(*session, *issued->result)) {
            box->result = issued->result;
            co_return;
        }
        if (issued->isCancelled) co_return;
        backoff = CsMaxPolicy::NextBackoffSeconds(backoff);
        // Stored on the session as well, so that a later recovery in the same session continues
        // with the longer pause.
        session->defaultBackoffSeconds = backoff;
    }
}

// ---- Session ends ----

void QuillFullscreenCoordinator::EndWithoutDisplay(const SessionPtr& session, const std::string& reasonText) {
    // Makes the session terminal and frees m_session first, so that a hand-over or a callback made
    // afterwards finds no active session here. The host is not told; the caller must follow with a
    // hand-over or with OnQuillShowFailed. Background recovery starts only if the session's cycle
    // is still the current one.
    session->isTerminal = true;
    session->state = QuillSessionState::Failed;
    if (m_session == session) m_session.reset();
    Info(reasonText + " " + session->context.ToString() +
         " issued=" + Int(session->cycle->IssuedRequestCount()) +
         " attempts=" + Int(static_cast<int64_t>(session->attempts.size())) + " recoveryOnly=" +
         Bool(session->cycle->IsRecoveryOnly()) + "；后台默认继续加载，本次业务不再自动展示");
    if (session->cycle == m_cycle && !m_isShutdown)
        StartOwnerTask("BackgroundRecovery", RecoveryRoutine(m_cycle));
}

// Ends the session with the cause that EvaluateIntent gives. The hand-over is limited to a
// HighEcpm interstitial shown for a reward whose deadline passed in the foreground and whose scene
// is still the same. If the host accepts it, the rewarded format takes over the outcome, and no
// failure is reported from here.
void QuillFullscreenCoordinator::CompleteSessionFailed(const SessionPtr& session) {
    if (session->isTerminal) return;
    QuillSessionEndCause cause = EvaluateIntent(*session);
    EndWithoutDisplay(session, "ShowSessionFailed cause=" + EnumName(cause));
    if (DevOn()) Dev("展示#" + Int(session->Id()) + " 整次未展示 原因=" + EnumName(cause));
    const QuillShowContext& context = session->context;
    if (context.Purpose() == QuillShowPurpose::InterAsReward &&
        cause == QuillSessionEndCause::IntentTimeout &&
        context.GetRewardShowType() == RewardShowType::HighEcpm && session->isRevokedWhileForeground &&
        m_env->IsForeground() && m_env->SceneGeneration() == context.SceneGeneration()) {
        if (HostAsk(
                [&context](IQuillFullscreenHost& host) { return host.TryQuillRewardedHandover(context); })) {
            session->state = QuillSessionState::HandedOver;
            Info("RewardedHandover " + context.ToString());
            return;
        }
    }
    HostDo([&context](IQuillFullscreenHost& host) { host.OnQuillShowFailed(context); });
}

void QuillFullscreenCoordinator::EndInterAsRewardWithoutDisplay(const SessionPtr& session) {
    const QuillShowContext& context = session->context;
    bool ended = false;
    if (context.GetRewardShowType() == RewardShowType::HighEcpm && IsIntentValid(*session) &&
        IsAutoShowPossible()) {
        // Asked while the session is still open, but used only after it has ended. Even a ready
        // rewarded advert does not settle the matter, since the host can still refuse the
        // hand-over.
        bool rewardedReady = HostAsk([](IQuillFullscreenHost& host) { return host.IsRewardedReady(); });
        EndWithoutDisplay(session, "InterAsRewardEndedWithoutDisplay");
        ended = true;
        if (rewardedReady && HostAsk([&context](IQuillFullscreenHost& host) {
                return host.TryQuillRewardedHandover(context);
            })) {
            session->state = QuillSessionState::HandedOver;
            Info("RewardedHandover " + context.ToString() + " trigger=InterNotDisplayed");
            if (DevOn())
                Dev("展示#" + Int(session->Id()) + " 插屏替代激励未展示 → 改播激励（HighEcpm 且激励就绪）");
            return;
        }
    }
    // Skipped when the hand-over was tried and refused, so that the session is not ended twice.
    if (!ended) EndWithoutDisplay(session, "InterAsRewardEndedWithoutDisplay");
    if (DevOn()) Dev("展示#" + Int(session->Id()) + " 插屏替代激励未展示 → 激励失败回调");
    HostDo([&context](IQuillFullscreenHost& host) { host.OnQuillShowFailed(context); });
}

void QuillFullscreenCoordinator::EndRewardedWithoutDisplay(const SessionPtr& session, bool hadContinuation) {
    const QuillShowContext& context = session->context;
    // Taken before the session ends and the cycle may be replaced, so the decision reflects the
    // state at the time of the outcome.
    bool canHandOver = IsIntentValid(*session) && IsAutoShowPossible();
    EndWithoutDisplay(session, "RewardedEndedWithoutDisplay");
    // Comes after the session has ended and before the host is called, so a hand-over or failure
    // callback already meets the new cycle, if there is one.
    RestartAfterRewardedNotDisplayed(session);
    RewardShowType type = hadContinuation ? RewardShowType::HighEcpm : RewardShowType::NotReady;
    if (canHandOver && HostAsk([&context, type](IQuillFullscreenHost& host) {
            return host.TryQuillInterstitialHandover(context, type);
        })) {
        session->state = QuillSessionState::HandedOver;
        Info("InterstitialHandover " + context.ToString() + " type=" + std::string(EnumName(type)));
        if (DevOn())
            Dev("展示#" + Int(session->Id()) + " → 转交插屏替代激励（" + std::string(EnumName(type)) + "）");
        return;
    }
    if (DevOn()) {
        Dev("展示#" + Int(session->Id()) + " → 激励失败回调（" +
            (canHandOver ? "插屏不可替代" : "意图失效、后台或其他全屏占用") + "）");
    }
    HostDo([&context](IQuillFullscreenHost& host) { host.OnQuillShowFailed(context); });
}

void QuillFullscreenCoordinator::RestartAfterRewardedNotDisplayed(const SessionPtr& session) {
    // A new cycle is needed only after a failed display: recovery-only limits new loads to the
    // default unit, so staying in the old cycle would shut out the other tiers. If no display
    // failed, the cycle is kept and its background recovery goes on.
    if (session->cycle != m_cycle || m_isShutdown || !m_cycle->IsRecoveryOnly()) return;
    // Kept for the log lines, because StartPrepare puts a new cycle into m_cycle.
    CyclePtr previous = m_cycle;
    StartPrepare(m_env->RealtimeNow() + ADVANCE_DELAY_AFTER_CLOSE_SECONDS);
    Info("CycleRestartedAfterNotDisplayed " + session->context.ToString() +
         " previousCycle=" + Int(previous->Id()) + " issued=" + Int(previous->IssuedRequestCount()) +
         " cycle=" + Int(m_cycle->Id()));
    if (DevOn()) {
        Dev("展示#" + Int(session->Id()) + " 激励整次未展示（周期#" + Int(previous->Id()) +
            " 有展示失败）→ 新周期#" + Int(m_cycle->Id()) + "，" + Num(ADVANCE_DELAY_AFTER_CLOSE_SECONDS) +
            "秒后重新选优");
    }
}

// ---- Display outcomes ----

QuillFullscreenCoordinator::AttemptPtr QuillFullscreenCoordinator::AttemptOf(
    const QuillNativeEvent& event) const {
    // An attempt id of 0 marks an event that belongs to no attempt. The generation must match as
    // well, so that an event for another advert is not applied to this attempt.
    if (event.attemptId == 0) return nullptr;
    auto it = m_attempts.find(event.attemptId);
    if (it == m_attempts.end()) return nullptr;
    if (it->second.attempt->candidate->Generation() != event.generation) return nullptr;
    return it->second.attempt;
}

QuillFullscreenCoordinator::AttemptPtr QuillFullscreenCoordinator::FindAttempt(int64_t attemptId) const {
    auto it = m_attempts.find(attemptId);
    return it == m_attempts.end() ? nullptr : it->second.attempt;
}

QuillFullscreenCoordinator::SessionPtr QuillFullscreenCoordinator::SessionOf(
    const QuillShowAttempt& attempt) const {
    // An attempt refers to its session weakly, because the session holds its attempts; the record
    // in m_attempts keeps both alive. Callers must be ready for null.
    return attempt.session.lock();
}

engine::MaxAdInfoPtr QuillFullscreenCoordinator::InfoOf(const QuillShowAttempt& attempt,
                                                        const QuillNativeEventPtr& event) const {
    // Prefers the info delivered with the event and falls back to the candidate's own, which may
    // itself be null.
    if (event && event->adInfo) return event->adInfo;
    return attempt.candidate->AdInfo();
}

// Processes a display once. The flags are set before the host is called, so a repeated event or a
// nested call finds the display already processed. A second pass has an effect only for a display
// that InferDisplay assumed earlier: the real event is then reported once, without a grant and not
// as current.
void QuillFullscreenCoordinator::ApplyDisplay(const AttemptPtr& attempt, const QuillNativeEventPtr& event) {
    SessionPtr session = SessionOf(*attempt);
    if (!session) return;
    const QuillShowContext& context = session->context;
    engine::MaxAdInfoPtr info = InfoOf(*attempt, event);
    if (!attempt->isDisplayProcessed) {
        // A display that follows an outcome without display, or that native marked as cancelled,
        // contradicts the record. The intent is revoked, so that the session does not open a
        // second advert on top of it.
        if (attempt->IsEndedWithoutDisplay() || (event && event->isCancelledAtNative)) {
            Error("ContradictoryDisplayed " + context.ToString() + " " + attempt->ToString());
            RevokeOnContradiction(session);
            return;
        }
        attempt->isDisplayProcessed = true;
        attempt->state = QuillAttemptState::Displayed;
        attempt->displayedAtRunning = m_runningTime;
        // From here on the wait is for a close, so the reconcile time is reset to the interval
        // meant for displayed adverts.
        attempt->nextReconcileAtRunning = m_runningTime + HIDDEN_RECONCILE_SECONDS;
        attempt->candidate->SetIsConsumed(true);
        bool current = session == m_session;
        bool grant = false;
        if (current) {
            session->state = QuillSessionState::Showing;
            // An interstitial in place of a rewarded advert earns its reward by being displayed,
            // once per session. A late display of a session that is no longer current grants
            // nothing.
            if (context.Purpose() == QuillShowPurpose::InterAsReward && !session->isRewardGranted) {
                session->isRewardGranted = true;
                grant = true;
            }
        }
        Info("Displayed " + context.ToString() + " " + attempt->ToString() +
             " unit=" + attempt->candidate->UnitId() + " revenue=" + Num(attempt->candidate->Revenue()) +
             " current=" + Bool(current) + " seq=" + Int(event ? event->nativeSequence : 0));
        if (DevOn()) {
            Dev("展示#" + Int(session->Id()) + " 真实展示 " + Describe(attempt->candidate) +
                (current ? "" : "（迟到，只补上报）"));
        }
        attempt->isDisplayReported = true;
        HostDo([&](IQuillFullscreenHost& host) { host.OnQuillDisplayed(context, info, grant, current); });
        return;
    }
    if (attempt->isRecordMissing && !attempt->isDisplayReported) {
        attempt->isDisplayReported = true;
        Warn("LateDisplayed " + context.ToString() + " " + attempt->ToString());
        HostDo([&](IQuillFullscreenHost& host) { host.OnQuillDisplayed(context, info, false, false); });
    }
}

// A failure before any real display simply ends the attempt. After a display it contradicts what
// is known, so the adapter is asked for its record: a recorded close is applied as such, and
// otherwise the attempt is closed without play time, so that the session does not stay open.
void QuillFullscreenCoordinator::OnDisplayFailed(const AttemptPtr& attempt,
                                                 const QuillNativeEventPtr& event) {
    if (!attempt->HasRealDisplay()) {
        NotPresented(attempt, QuillAttemptState::DisplayFailed,
                     "DisplayFailed:" + Int(event->errorCode) + ":" + event->errorMessage);
        return;
    }
    SessionPtr session = SessionOf(*attempt);
    Warn("ContradictoryDisplayFailed " + (session ? session->context.ToString() : std::string()) + " " +
         attempt->ToString() + " code=" + Int(event->errorCode));
    if (attempt->isCloseProcessed) return;
    QuillReconcileResult answer = Reconcile(attempt);
    if (answer.hiddenEvent) {
        ApplyClose(attempt, answer.hiddenEvent);
        return;
    }
    attempt->isCloseProcessed = true;
    attempt->state = QuillAttemptState::Hidden;
    CloseDisplayedAttempt(attempt, InfoOf(*attempt, event), false);
}

// Brings a close into the order display, reward, close even if the earlier events did not arrive;
// the reconcile answer supplies them where it can. For an attempt already closed without play
// time, the event serves only to report that time once, with false as the last argument.
void QuillFullscreenCoordinator::ApplyClose(const AttemptPtr& attempt, const QuillNativeEventPtr& event) {
    SessionPtr session = SessionOf(*attempt);
    if (!session) return;
    engine::MaxAdInfoPtr info = InfoOf(*attempt, event);
    if (!attempt->isCloseProcessed) {
        if (!attempt->isDisplayProcessed) {
            QuillReconcileResult answer = Reconcile(attempt);
            if (answer.displayedEvent) ApplyDisplay(attempt, answer.displayedEvent);
            if (!attempt->isDisplayProcessed) {
                if (attempt->IsEndedWithoutDisplay()) {
                    Error("ContradictoryHidden " + session->context.ToString() + " " + attempt->ToString());
                    return;
                }
                // The close itself is evidence that the advert was on screen, so a display without
                // a record is inferred instead of dropping the close.
                InferDisplay(attempt, "HiddenWithoutDisplayedRecord");
            }
            // Applied before the close, while the session can still be the current one.
            ApplyRecordedReward(attempt, answer);
        }
        if (attempt->isCloseProcessed) return;  // the recorded reward's own handling may have closed it
        attempt->isCloseProcessed = true;
        attempt->state = QuillAttemptState::Hidden;
        CloseDisplayedAttempt(attempt, info, true);
        return;
    }
    if (!attempt->isPlayDurationReported) {
        attempt->isPlayDurationReported = true;
        const QuillShowContext& context = session->context;
        QuillWallTime submitted = attempt->showSubmittedAtWall;
        HostDo(
            [&](IQuillFullscreenHost& host) { host.OnQuillClosed(context, info, submitted, true, false); });
    }
}

void QuillFullscreenCoordinator::OnClicked(const AttemptPtr& attempt, const QuillNativeEventPtr& event) {
    // The insert reports false for a sequence number seen before, so a repeated event is dropped
    // while separate clicks on one advert are each passed on.
    if (!attempt->processedClickSequences.insert(event->nativeSequence).second) return;
    SessionPtr session = SessionOf(*attempt);
    if (!session) return;
    const QuillShowContext& context = session->context;
    engine::MaxAdInfoPtr info = InfoOf(*attempt, event);
    HostDo([&](IQuillFullscreenHost& host) { host.OnQuillClicked(context, info); });
}

// Guards against paying twice on two levels: isRewardProcessed per attempt and isRewardGranted per
// session. A reward may come before its display or after the close. In the first case the display
// is brought in first; in the second the reward is still allowed as long as no new session has
// started.
void QuillFullscreenCoordinator::ApplyReward(const AttemptPtr& attempt, const QuillNativeEventPtr& event) {
    SessionPtr session = SessionOf(*attempt);
    if (!session) return;
    const QuillShowContext& context = session->context;
    engine::MaxAdInfoPtr info = InfoOf(*attempt, event);
    if (context.Purpose() != QuillShowPurpose::Rewarded) {
        Warn("UnexpectedRewarded " + context.ToString() + " " + attempt->ToString());
        return;
    }
    if (attempt->isRewardProcessed) return;
    if (attempt->isAbandoned) {
        // The show was given up and reported as failed: its reward must not reach the game any more.
        attempt->isRewardProcessed = true;
        Warn("RewardedAfterGiveUp " + context.ToString() + " " + attempt->ToString());
        HostDo([&](IQuillFullscreenHost& host) { host.OnQuillRewarded(context, info, false); });
        return;
    }
    if (!attempt->isDisplayProcessed) {
        if (attempt->IsEndedWithoutDisplay()) {
            Error("ContradictoryRewarded " + context.ToString() + " " + attempt->ToString());
            return;
        }
        // A reward implies a display, so the display is looked up in the adapter's record and
        // inferred if it is not found there.
        QuillReconcileResult answer = Reconcile(attempt);
        if (answer.displayedEvent) ApplyDisplay(attempt, answer.displayedEvent);
        if (!attempt->isDisplayProcessed) InferDisplay(attempt, "RewardedWithoutDisplayedRecord");
    }
    attempt->isRewardProcessed = true;
    if (session->isRewardGranted) return;
    session->isRewardGranted = true;
    // StartShow clears m_lastClosedSession, so a reward that arrives after the next show has begun
    // reaches the host with false.
    bool allowed = session == m_session || (!m_session && m_lastClosedSession == session);
    Info("Rewarded " + context.ToString() + " " + attempt->ToString() +
         " label=" + (event ? event->rewardLabel : "") + " amount=" + Int(event ? event->rewardAmount : 0) +
         " businessAllowed=" + Bool(allowed));
    if (DevOn()) {
        Dev("展示#" + Int(session->Id()) + " 发奖 " + Describe(attempt->candidate) +
            " 奖励=" + (event ? event->rewardLabel : "") + "x" + Int(event ? event->rewardAmount : 0) +
            " → " + (allowed ? "派发业务奖励回调" : "忽略（已有新的展示事务）"));
    }
    HostDo([&](IQuillFullscreenHost& host) { host.OnQuillRewarded(context, info, allowed); });
}

void QuillFullscreenCoordinator::CloseSessionAfterDisplay(const SessionPtr& session) {
    // Setting isTerminal releases the waits of the session routine, and clearing m_session makes
    // room for the next show. No new cycle is started here; the callers do that afterwards.
    session->isTerminal = true;
    session->isCloseReported = true;
    if (m_session == session) m_session.reset();
    CancelSessionTask();
    session->cycle->SetState(QuillCycleState::Closed);
}

// Final step for a displayed attempt; the caller must already have set isCloseProcessed and the
// Hidden state. The next cycle is prepared before the host hears of the close, and the native
// instance is released after a delay. A close for a session that is not current is reported too,
// but it starts no cycle and passes false as the last argument.
void QuillFullscreenCoordinator::CloseDisplayedAttempt(const AttemptPtr& attempt, engine::MaxAdInfoPtr info,
                                                       bool reportPlayDuration) {
    SessionPtr session = SessionOf(*attempt);
    if (!session) return;
    const QuillShowContext& context = session->context;
    // Must be read before CloseSessionAfterDisplay, which clears m_session.
    bool current = session == m_session;
    // Stays false after a forced close, so that a real hidden event arriving later can still
    // deliver the play time through ApplyClose.
    attempt->isPlayDurationReported = reportPlayDuration;
    if (current) {
        session->state = QuillSessionState::Closed;
        CloseSessionAfterDisplay(session);
        m_lastClosedSession = session;
        int32_t issued = session->cycle->IssuedRequestCount();
        Info("ShowClosed " + context.ToString() + " " + attempt->ToString() + " issued=" + Int(issued) +
             " reportPlayDuration=" + Bool(reportPlayDuration));
        if (!m_isShutdown) {
            StartPrepare(m_env->RealtimeNow() + ADVANCE_DELAY_AFTER_CLOSE_SECONDS);
            if (DevOn()) {
                Dev("展示#" + Int(session->Id()) + " 关闭 " + Describe(attempt->candidate) +
                    "（上一周期共加载" + Int(issued) + "次）→ 新周期#" + Int(m_cycle->Id()) + "，" +
                    Num(ADVANCE_DELAY_AFTER_CLOSE_SECONDS) + "秒后开始加载");
            }
        }
    } else {
        Warn("LateClose " + context.ToString() + " " + attempt->ToString());
    }
    ScheduleRelease(attempt->candidate->Generation(), DISPLAYED_INSTANCE_RELEASE_SECONDS);
    // This can happen when the display was only inferred: InferDisplay grants nothing, so an
    // InterAsReward session may close unpaid. The close is then reported with false and followed
    // by a failure, so that the request for a reward still gets an answer.
    bool rewardMissing =
        current && context.Purpose() == QuillShowPurpose::InterAsReward && !session->isRewardGranted;
    QuillWallTime submitted = attempt->showSubmittedAtWall;
    bool allowed = current && !rewardMissing;
    HostDo([&](IQuillFullscreenHost& host) {
        host.OnQuillClosed(context, info, submitted, reportPlayDuration, allowed);
    });
    if (rewardMissing) {
        Warn("RewardMissingOnClose " + context.ToString() + " " + attempt->ToString());
        HostDo([&context](IQuillFullscreenHost& host) { host.OnQuillShowFailed(context); });
    }
}

// ---- Reconcile ----

QuillReconcileResult QuillFullscreenCoordinator::Reconcile(const AttemptPtr& attempt) {
    // Moved forward before the call, so that any answer, a throw included, delays the next
    // question from the timer. A reconcile made while handling an event postpones it too.
    attempt->nextReconcileAtRunning = m_runningTime + RECONCILE_RETRY_SECONDS;
    try {
        return m_adapter->ReconcileShow(attempt->candidate->Generation(), attempt->id,
                                        RECONCILE_EVIDENCE_WINDOW_SECONDS);
    } catch (const std::exception& e) {
        // A throw counts as an Unknown answer, which proves nothing about the show and leaves the
        // attempt open.
        return QuillReconcileResult::Unknown(std::string("Exception:") + e.what());
    }
}

void QuillFullscreenCoordinator::ApplyRecordedReward(const AttemptPtr& attempt,
                                                     const QuillReconcileResult& answer) {
    // Requires a processed display, since ApplyReward would otherwise start a reconcile of its own
    // in the middle of handling this answer.
    if (answer.rewardedEvent && attempt->isDisplayProcessed) ApplyReward(attempt, answer.rewardedEvent);
}

void QuillFullscreenCoordinator::MarkUnknown(const AttemptPtr& attempt, const std::string& evidence) {
    // Counts an inconclusive answer without ending the attempt. CheckSessionTimers goes on asking
    // about attempts in both the Dispatched and the Unknown state.
    if (!attempt->IsUnresolved()) return;
    if (attempt->state == QuillAttemptState::Dispatched) attempt->state = QuillAttemptState::Unknown;
    ++attempt->unknownAnswersInRow;
    SessionPtr session = SessionOf(*attempt);
    Warn("ShowStateUnknown " + (session ? session->context.ToString() : std::string()) + " " +
         attempt->ToString() + " evidence=" + evidence);
}

// Closes a displayed attempt for which the adapter has no hidden event to offer; without this the
// session would stay in Showing and block further shows. Play time is not reported, because the
// moment of the close is not known.
void QuillFullscreenCoordinator::ForceClose(const AttemptPtr& attempt, const std::string& evidence) {
    if (attempt->isCloseProcessed) return;
    SessionPtr session = SessionOf(*attempt);
    Error("PlatformRecordMissing " + (session ? session->context.ToString() : std::string()) + " " +
          attempt->ToString() + " missing=Hidden evidence=" + evidence);
    attempt->isCloseProcessed = true;
    attempt->isRecordMissing = true;
    attempt->state = QuillAttemptState::Hidden;
    CloseDisplayedAttempt(attempt, attempt->candidate->AdInfo(), false);
}

// Assumes a display from indirect evidence such as a close or a reward. The host is not told and
// isDisplayReported stays as it was, so that a real display event arriving later can still be
// reported by ApplyDisplay.
void QuillFullscreenCoordinator::InferDisplay(const AttemptPtr& attempt, const std::string& evidence) {
    if (attempt->isDisplayProcessed || attempt->IsEndedWithoutDisplay()) return;
    SessionPtr session = SessionOf(*attempt);
    Error("PlatformRecordMissing " + (session ? session->context.ToString() : std::string()) + " " +
          attempt->ToString() + " missing=Displayed evidence=" + evidence);
    attempt->isRecordMissing = true;
    attempt->isDisplayProcessed = true;
    attempt->state = QuillAttemptState::Displayed;
    attempt->displayedAtRunning = m_runningTime;
    attempt->candidate->SetIsConsumed(true);
    if (session && session == m_session) session->state = QuillSessionState::Showing;
}

// For an attempt whose outcome cannot be established. Unlike NotPresented, it does not mark the
// candidate as failed or make the cycle recovery-only, because nothing shows that the display
// failed. Revoking the intent keeps the session from opening a second advert over one that may be
// on screen.
void QuillFullscreenCoordinator::AbandonUnconfirmed(const AttemptPtr& attempt, const std::string& evidence) {
    if (attempt->IsEndedWithoutDisplay() || attempt->isDisplayProcessed) return;
    SessionPtr session = SessionOf(*attempt);
    attempt->state = QuillAttemptState::Unconfirmed;
    attempt->reason = "Unconfirmed:" + evidence;
    CyclePtr cycle = session ? session->cycle : m_cycle;
    Error("ShowStateUnconfirmed " + (session ? session->context.ToString() : std::string()) + " " +
          attempt->ToString() + " evidence=" + evidence + " recoveryOnly=" +
          Bool(cycle && cycle->IsRecoveryOnly()) + " issued=" + Int(cycle ? cycle->IssuedRequestCount() : 0));
    RetireCandidate(attempt->candidate, "Unconfirmed");
    RevokeOnContradiction(session);
}

void QuillFullscreenCoordinator::PendingReconcile(const AttemptPtr& attempt) {
    QuillReconcileResult answer = Reconcile(attempt);
    // Compared after the switch to tell unknown answers from the others. With a count of 2, an
    // unknown answer makes it 3 and it is kept; any other answer leaves 2 equal to 2, and the
    // count goes back to 0.
    int32_t unknownBefore = attempt->unknownAnswersInRow;
    switch (answer.kind) {
        case QuillReconcileKind::Displayed:
            // An answer that names a display but brings no event counts as unknown, so the adapter
            // is asked again later.
            if (answer.displayedEvent)
                ApplyDisplay(attempt, answer.displayedEvent);
            else
                MarkUnknown(attempt, answer.evidence);
            break;
        case QuillReconcileKind::HiddenAfterDisplay:
            // Replayed in this order because the reward needs a processed display and the close
            // ends the session.
            if (answer.displayedEvent) ApplyDisplay(attempt, answer.displayedEvent);
            ApplyRecordedReward(attempt, answer);
            if (answer.hiddenEvent)
                ApplyClose(attempt, answer.hiddenEvent);
            else
                MarkUnknown(attempt, answer.evidence);
            break;
        case QuillReconcileKind::NotPresented:
            NotPresented(attempt, QuillAttemptState::DisplayFailed,
                         "Reconcile:NotPresented:" + answer.evidence);
            break;
        // Stored as Cancelled and therefore retired at once, whereas the case above is stored as
        // DisplayFailed and released after a delay.
        case QuillReconcileKind::NotPresentedAndCancelled:
            NotPresented(attempt, QuillAttemptState::Cancelled, "Reconcile:Cancelled:" + answer.evidence);
            break;
        case QuillReconcileKind::HiddenMissing:
            // With a recorded display the attempt is completed and then closed by force. Without
            // one there is no proof of a show, so it is given up as unconfirmed.
            if (answer.displayedEvent) {
                ApplyDisplay(attempt, answer.displayedEvent);
                ApplyRecordedReward(attempt, answer);
                ForceClose(attempt, answer.evidence);
            } else {
                AbandonUnconfirmed(attempt, answer.reason + ";" + answer.evidence);
            }
            break;
        case QuillReconcileKind::AbandonedUnconfirmed:
            AbandonUnconfirmed(attempt, answer.reason + ";" + answer.evidence);
            break;
        case QuillReconcileKind::Unknown:
            MarkUnknown(attempt, answer.evidence);
            break;
    }
    if (attempt->unknownAnswersInRow == unknownBefore) attempt->unknownAnswersInRow = 0;
    // Once the intent has ended, an attempt that stays unknown answer after answer is given up.
    SessionPtr session = SessionOf(*attempt);
    if (session && attempt->IsUnresolved() && attempt->unknownAnswersInRow >= MAX_UNKNOWN_RECONCILES &&
        EvaluateIntent(*session) != QuillSessionEndCause::None) {
        Warn("ShowGivenUp " + session->context.ToString() + " " + attempt->ToString() +
             " cause=UnknownReconciles count=" + Int(attempt->unknownAnswersInRow));
        // Set before the attempt is given up, so that ApplyReward passes a later reward to the
        // host with false.
        attempt->isAbandoned = true;
        AbandonUnconfirmed(attempt, "UnknownLimit;" + answer.evidence);
    }
}

void QuillFullscreenCoordinator::DisplayedReconcile(const AttemptPtr& attempt) {
    QuillReconcileResult answer = Reconcile(attempt);
    // The reward goes first, because a close would end the session. Its handling calls the host,
    // so the close state is checked again before going on.
    ApplyRecordedReward(attempt, answer);
    if (attempt->isCloseProcessed) return;
    if (answer.hiddenEvent) {
        ApplyClose(attempt, answer.hiddenEvent);
        return;
    }
    // The attempt is known to be displayed, and these kinds came without a hidden event to apply,
    // so the close is forced. Any other kind without that event leaves the attempt open until the
    // next reconcile.
    if (answer.kind == QuillReconcileKind::NotPresentedAndCancelled ||
        answer.kind == QuillReconcileKind::HiddenMissing ||
        answer.kind == QuillReconcileKind::AbandonedUnconfirmed) {
        ForceClose(attempt, answer.evidence);
        return;
    }
    SessionPtr session = SessionOf(*attempt);
    Info("DisplayedAwaitingHidden " + (session ? session->context.ToString() : std::string()) + " " +
         attempt->ToString() + " evidence=" + answer.evidence);
}

// Last resort for a displayed advert whose close is not reported within the allowed foreground
// time. A session whose reward was granted ends as a close; an unpaid one is reported as failed,
// and isAbandoned then keeps a later reward from being paid on top of that failure.
void QuillFullscreenCoordinator::GiveUpDisplayedWithoutClose(const AttemptPtr& attempt) {
    SessionPtr session = SessionOf(*attempt);
    if (!session || attempt->isCloseProcessed) return;
    const QuillShowContext& context = session->context;
    Warn("ShowGivenUp " + context.ToString() + " " + attempt->ToString() +
         " cause=HiddenMissing foregroundSeconds=" + Num(attempt->displayedForegroundSeconds));
    attempt->isAbandoned = true;
    attempt->isCloseProcessed = true;
    attempt->isRecordMissing = true;
    attempt->state = QuillAttemptState::Hidden;
    if (session->isRewardGranted) {
        // The game was already paid for this show: it ends as a close without play time.
        CloseDisplayedAttempt(attempt, attempt->candidate->AdInfo(), false);
        return;
    }
    // This path does not go through CloseDisplayedAttempt, so it has to end the session, schedule
    // the release and prepare the next cycle itself.
    session->state = QuillSessionState::Failed;
    CloseSessionAfterDisplay(session);
    ScheduleRelease(attempt->candidate->Generation(), DISPLAYED_INSTANCE_RELEASE_SECONDS);
    if (!m_isShutdown) StartPrepare(m_env->RealtimeNow() + ADVANCE_DELAY_AFTER_CLOSE_SECONDS);
    HostDo([&context](IQuillFullscreenHost& host) { host.OnQuillShowFailed(context); });
}

void QuillFullscreenCoordinator::CheckSessionTimers(double now) {
    // The local reference keeps the session alive, since the calls below can clear m_session. The
    // steps are ordered: record an ended intent, count display time, reconcile, and at last end a
    // session whose routine has stopped.
    SessionPtr session = m_session;
    if (!session) return;
    if (!session->isIntentRevoked) {
        QuillSessionEndCause cause = EvaluateIntent(*session);
        if (cause != QuillSessionEndCause::None) {
            // Recorded once, so that later evaluations return this cause and not whichever
            // condition holds by then.
            session->isIntentRevoked = true;
            session->revokeCause = cause;
            // True only if the application was in the foreground as the deadline passed. A tick
            // that has just resumed is excluded, and so is late detection: a deadline of 60
            // noticed at 60.2 gives 0.2 to compare with the slack. CompleteSessionFailed needs
            // this flag for its hand-over.
            session->isRevokedWhileForeground =
                cause == QuillSessionEndCause::IntentTimeout && m_env->IsForeground() &&
                !m_isResumedThisTick &&
                now - session->intentDeadline <= INTENT_EXPIRY_DETECTION_SLACK_SECONDS;
            Info("ShowIntentExpired " + session->context.ToString() + " cause=" + EnumName(cause) +
                 " state=" + EnumName(session->state) +
                 " unresolved=" + Bool(session->HasUnresolvedAttempt()) +
                 " foreground=" + Bool(session->isRevokedWhileForeground));
        }
    }
    AttemptPtr attempt = session->currentAttempt;
    if (!attempt) {
        // A session whose routine failed and that waits for nothing any more ends as failed.
        if (!session->isTerminal && (!m_sessionTask || m_sessionTask->isDone)) CompleteSessionFailed(session);
        return;
    }
    if (attempt->isDisplayProcessed && !attempt->isCloseProcessed) {
        // Only foreground time counts, so an advert left open while the application is in the
        // background is not given up for that. The tick of a resume is left out, as its delta may
        // cover time spent away.
        if (m_env->IsForeground() && !m_isResumedThisTick)
            attempt->displayedForegroundSeconds += m_lastRunningDelta;
        if (attempt->displayedForegroundSeconds >= DISPLAYED_WITHOUT_CLOSE_GIVE_UP_SECONDS) {
            GiveUpDisplayedWithoutClose(attempt);
            return;
        }
    }
    // Limits how often the adapter is asked. The due time is set on dispatch, on display and by
    // each reconcile.
    if (m_runningTime < attempt->nextReconcileAtRunning) return;
    if (attempt->state == QuillAttemptState::Dispatched || attempt->state == QuillAttemptState::Unknown) {
        PendingReconcile(attempt);
    } else if (attempt->state == QuillAttemptState::Displayed && !attempt->isCloseProcessed) {
        DisplayedReconcile(attempt);
    }
    // The attempt has ended without a display, but the routine that would choose a follow-up is no
    // longer running, so the session is failed here instead of staying open.
    if (!session->isTerminal && !attempt->IsUnresolved() && !attempt->HasRealDisplay() &&
        (!m_sessionTask || m_sessionTask->isDone)) {
        CompleteSessionFailed(session);
    }
}

// Removes finished attempts once there are more than MAX_ATTEMPT_RECORDS. Ids are handed out in
// rising order, so sorting puts the oldest first: with 3 records over the limit and 5 finished,
// the 3 lowest ids go. Unfinished attempts stay even if the limit is still exceeded, because
// AttemptOf must find them when their events arrive.
void QuillFullscreenCoordinator::PruneAttempts() {
    if (m_attempts.size() <= MAX_ATTEMPT_RECORDS) return;
    std::vector<int64_t> finished;
    for (const auto& [id, record] : m_attempts) {
        const AttemptPtr& attempt = record.attempt;
        bool terminal = !record.session || record.session->isTerminal;
        if (terminal && !attempt->IsUnresolved() &&
            (attempt->isCloseProcessed || attempt->IsEndedWithoutDisplay()))
            finished.push_back(id);
    }
    std::sort(finished.begin(), finished.end());
    for (int64_t id : finished) {
        if (m_attempts.size() <= MAX_ATTEMPT_RECORDS) break;
        m_attempts.erase(id);
    }
}
