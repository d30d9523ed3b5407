// The coordinator's loads: the issue step, requests and their settling from native events or deadlines, the
// pool of loaded adverts with their releases and cache expiry, the fill history, selection and the
// readiness queries.
#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "publisher/ads/CsMaxPolicy.h"
#include "publisher/ads/QuillFullscreenCoordinator.h"
#include "publisher/ads/QuillLogText.h"

using QuillLogText::Bool;
using QuillLogText::Int;
using QuillLogText::Num;

// ---- The issue step ----

bool QuillFullscreenCoordinator::IsAnyFullscreenDisplaying() {
    // This coordinator's own show counts once its session has reached Showing; the host is asked
    // only when that check fails.
    if (m_session && m_session->state == QuillSessionState::Showing) return true;
    return HostAsk([](IQuillFullscreenHost& host) { return host.IsOtherFullscreenActive(); });
}

// Runs one load of one plan entry and reports through box: result on a reuse or a fill, otherwise
// isSkipped, isBudgetRejected or isCancelled. A settled failure sets none of these flags and
// leaves result null. A wait before the request is issued only proves that one obstacle has gone,
// so it goes back to the top of the loop and repeats the checks; the reuse and budget decisions
// then rest on current state.
QuillRoutine QuillFullscreenCoordinator::IssueOnce(CyclePtr cycle, std::shared_ptr<QuillRound> round,
                                                   int32_t targetIndex, QuillIssueReason reason,
                                                   SessionPtr session, Condition mayRun,
                                                   std::shared_ptr<IssueBox> box) {
    const QuillPlanEntry target = cycle->Plan()->Item(targetIndex);
    const std::string unit = target.UnitId();
    const bool isDefault = target.IsDefault();
    while (true) {
        if (!mayRun()) {
            box->isCancelled = true;
            co_return;
        }
        // A tier other than the default is handled at most once per cycle. The default is exempt
        // from that and can be tried again in a later round, but no unit is handled twice in the
        // same round.
        if ((!isDefault && cycle->SelectionVisitedUnits().count(unit) > 0) ||
            round->ProcessedUnits().count(unit) > 0) {
            box->isSkipped = true;
            Info("Skipped cycle=" + Int(cycle->Id()) + " round=" + Int(round->Id()) + " unit=" + unit +
                 " reason=" + EnumName(reason));
            if (DevOn())
                Dev("周期#" + Int(cycle->Id()) + " 跳过 " + unit + "：本周期已请求过（" + Narrate(reason) +
                    "）");
            co_return;
        }
        if (IsAnyFullscreenDisplaying()) {
            auto wait = QuillUntil([this, mayRun] { return !mayRun() || !IsAnyFullscreenDisplaying(); });
            co_yield wait;
            continue;
        }
        // Loads run one at a time per cycle, and also one at a time per unit even when another
        // cycle issued the running one, because m_unitActiveLoads belongs to the coordinator and
        // not to the cycle.
        if (cycle->ActiveLoad() || m_unitActiveLoads.count(unit) > 0) {
            auto wait = QuillUntil([this, mayRun, cycle, unit] {
                return !mayRun() || (!cycle->ActiveLoad() && m_unitActiveLoads.count(unit) == 0);
            });
            co_yield wait;
            continue;
        }
        if (reason == QuillIssueReason::DefaultRetry) {
            // A default retry is needed only while nothing can be shown, so an advert that became
            // eligible during the waits ends the step without a request and without marking the
            // unit as processed.
            if (CandidatePtr existing = CurrentPathEligible(cycle, session)) {
                box->result = existing;
                Info("ExistingCandidate cycle=" + Int(cycle->Id()) + " round=" + Int(round->Id()) +
                     " adToken=" + existing->AdToken() + " unit=" + existing->UnitId() +
                     " reason=" + EnumName(reason));
                co_return;
            }
        }
        // A reused advert marks the unit as handled just as a request does, but it does not go
        // through RegisterRequest and so costs no budget.
        if (CandidatePtr reused = Reusable(unit, session)) {
            round->ProcessedUnits().insert(unit);
            if (!isDefault) cycle->SelectionVisitedUnits().insert(unit);
            box->result = reused;
            box->isReused = true;
            Info("Reused cycle=" + Int(cycle->Id()) + " round=" + Int(round->Id()) + " unit=" + unit +
                 " adToken=" + reused->AdToken() + " reason=" + EnumName(reason) +
                 " revenue=" + Num(reused->Revenue()));
            if (DevOn())
                Dev("周期#" + Int(cycle->Id()) + " 复用已就绪 " + Describe(reused) + "（" + Narrate(reason) +
                    "，不计加载次数）");
            co_return;
        }
        // The budget is spent by issued requests and is closed altogether in recovery-only mode.
        // The default tier may exceed it, but only while the current path has no eligible advert.
        // With the count already equal to SELECTION_BUDGET, another tier is rejected, whereas the
        // default still loads if nothing is ready.
        bool withinBudget =
            !cycle->IsRecoveryOnly() && cycle->IssuedRequestCount() < CsMaxPolicy::SELECTION_BUDGET;
        bool exempt = isDefault && !CurrentPathEligible(cycle, session);
        if (!withinBudget && !exempt) {
            box->isBudgetRejected = true;
            Info("IssueRejected cycle=" + Int(cycle->Id()) + " unit=" + unit + " reason=" + EnumName(reason) +
                 " cause=BudgetExhausted issued=" + Int(cycle->IssuedRequestCount()) +
                 " recoveryOnly=" + Bool(cycle->IsRecoveryOnly()));
            if (DevOn()) {
                Dev("周期#" + Int(cycle->Id()) + " 不加载 " + unit + "：" +
                    (cycle->IsRecoveryOnly() ? "展示失败后只补默认档" : "3次选优预算已用完"));
            }
            co_return;
        }
        // The unit is marked before submission, so a load that fails at once is not repeated in
        // this round.
        round->ProcessedUnits().insert(unit);
        if (!isDefault) cycle->SelectionVisitedUnits().insert(unit);
        RequestPtr request = RegisterRequest(cycle, round, target, reason);
        Info("Issued cycle=" + Int(cycle->Id()) + " round=" + Int(round->Id()) + " " + request->ToString() +
             " budgetRemaining=" + Int(cycle->BudgetRemaining()) + " budgetExemption=" + Bool(!withinBudget) +
             " recoveryOnly=" + Bool(cycle->IsRecoveryOnly()) + " cs=" + Num(target.CsEcpm()));
        if (DevOn()) {
            Dev("周期#" + Int(cycle->Id()) + " 第" + Int(request->issueOrdinal) + "次加载 " + unit + "(阈值" +
                Num(target.CsEcpm()) + ") 原因=" + Narrate(reason) +
                " 剩余选优预算=" + Int(cycle->BudgetRemaining()) + (withinBudget ? "" : "（默认档豁免）"));
        }
        Submit(request);
        // Submit settles the request itself when the adapter throws or refuses, so the host hears
        // of an issued load only if one is still outstanding, and the wait below is entered only
        // then.
        if (!request->isSettled) HostDo([](IQuillFullscreenHost& host) { host.OnQuillLoadIssued(); });
        if (!request->isSettled) {
            auto wait = QuillUntil([request, mayRun] { return request->isSettled || !mayRun(); });
            co_yield wait;
        }
        if (request->isSettled) {
            // Null after a failure, because SettleFailed clears the candidate.
            box->result = request->candidate;
        } else {
            // The request keeps running: its outcome still settles it and an advert still enters the pool.
            box->isCancelled = true;
        }
        co_return;
    }
}

// Creates the request and files it in three places: by generation, by unit and as the cycle's
// active load. ReleaseEntries undoes all three. This has to happen before Submit, which can settle
// the request and thereby release the entries.
QuillFullscreenCoordinator::RequestPtr QuillFullscreenCoordinator::RegisterRequest(
    const CyclePtr& cycle, const std::shared_ptr<QuillRound>& round, const QuillPlanEntry& target,
    QuillIssueReason reason) {
    auto request = std::make_shared<QuillLoadRequest>();
    // Raised first, so that the ordinal is taken from the new count: with 2 requests issued, this
    // one gets ordinal 3. Requests made under the default's exemption count as well.
    cycle->SetIssuedRequestCount(cycle->IssuedRequestCount() + 1);
    ++m_totalLoadsIssued;
    request->issueOrdinal = cycle->IssuedRequestCount();
    request->generation = ++m_generationCounter;
    request->unitId = target.UnitId();
    request->planIndex = target.Index();
    request->cycle = cycle;
    request->cycleId = cycle->Id();
    request->roundId = round->Id();
    request->reason = reason;
    request->issuedAt = m_env->RealtimeNow();
    request->deadline = request->issuedAt + LOAD_DEADLINE_SECONDS;
    request->requestId =
        QuillLoadRequest::MakeRequestId(cycle->Id(), round->Id(), request->issueOrdinal, request->generation);
    m_requests[request->generation] = request;
    m_unitActiveLoads[request->unitId] = request;
    cycle->SetActiveLoad(request);
    return request;
}

// Turns a throw or a refusal into a settled failure, so the request does not hold its unit and
// cycle until the deadline. Both cases pass isNative as false, so OnQuillLoadFailed is not called
// for them.
void QuillFullscreenCoordinator::Submit(const RequestPtr& request) {
    QuillLoadSubmitResult result = QuillLoadSubmitResult::Submitted();
    try {
        result = m_adapter->LoadOwned(request->unitId, request->generation, request->requestId);
    } catch (const std::exception& e) {
        Warn("LoadSubmitException " + request->ToString() + " error=" + e.what());
        RetireRequest(request, "SubmitException");
        SettleFailed(request, "SubmitException", false, 0, "");
        return;
    }
    if (result.IsSubmitted()) return;
    Warn("LoadNotSubmitted " + request->ToString() + " reason=" + result.Reason());
    SettleFailed(request, "NotSubmitted", false, 0, "");
    RetireRequest(request, "NotSubmitted");
}

// Removes an entry only while it still points to this very request, so that settling an old
// request cannot drop a newer one registered for the same unit or cycle.
void QuillFullscreenCoordinator::ReleaseEntries(const RequestPtr& request) {
    auto unit = m_unitActiveLoads.find(request->unitId);
    if (unit != m_unitActiveLoads.end() && unit->second == request) m_unitActiveLoads.erase(unit);
    if (request->cycle && request->cycle->ActiveLoad() == request) request->cycle->SetActiveLoad(nullptr);
    auto it = m_requests.find(request->generation);
    if (it != m_requests.end() && it->second == request) m_requests.erase(it);
}

// Ends a request without an advert. The isSettled check lets the first outcome win when two paths
// report the same request. Entries are released before the host is called, so a load started from
// the callback does not find this one still active.
void QuillFullscreenCoordinator::SettleFailed(const RequestPtr& request, const std::string& reason,
                                              bool isNative, int32_t code, const std::string& message) {
    if (request->isSettled) return;
    request->isSettled = true;
    request->candidate.reset();
    ReleaseEntries(request);
    Info("LoadFailed " + request->ToString() + " reason=" + reason + " code=" + Int(code) +
         " message=" + message);
    if (DevOn()) {
        Dev("周期#" + Int(request->cycleId) + " 第" + Int(request->issueOrdinal) + "次加载失败 " +
            request->unitId + " 原因=" + reason + " code=" + Int(code) + " " + message);
    }
    if (isNative)
        HostDo([code, &message](IQuillFullscreenHost& host) { host.OnQuillLoadFailed(code, message); });
}

// Turns a fill into a pool candidate. The caller must already have matched the event to an
// unsettled request through ActiveRequestOf. The plan may have been replaced since the request was
// issued, so the tier index is resolved against m_plan again.
void QuillFullscreenCoordinator::SettleSuccess(const RequestPtr& request, const QuillNativeEvent& event) {
    request->isSettled = true;
    ReleaseEntries(request);
    int32_t index = -1;
    // The stored index is kept if the same unit still sits there; otherwise the unit is looked up.
    // A unit requested at index 2 that now sits at 0 gets 0. A negative index means the unit is no
    // longer planned, and its generation is retired without creating a candidate.
    if (request->planIndex >= 0 && request->planIndex < m_plan->Count() &&
        m_plan->Item(request->planIndex).UnitId() == request->unitId) {
        index = request->planIndex;
    } else {
        index = m_plan->IndexOf(request->unitId);
    }
    if (index < 0) {
        Info("LoadedAfterPlanReplaced " + request->ToString() + " adToken=" + event.adToken);
        RetireRequest(request, "PlanReplaced");
        return;
    }
    auto candidate = std::make_shared<QuillCandidate>(
        request->generation, request->requestId, request->unitId, index, ++m_loadSequenceCounter,
        request->cycleId, m_env->UtcNowMs(), event.adToken, event.adInfo);
    request->candidate = candidate;
    bool superseded = false;
    // Keeps at most one selectable advert per unit, the newest. A reserved advert is not
    // selectable and is left to its attempt. The loop walks a copy, so a change to m_candidates
    // during the adapter call cannot invalidate it.
    for (const auto& other : std::vector<CandidatePtr>(m_candidates)) {
        if (other->UnitId() == candidate->UnitId() && other->IsSelectable()) {
            RetireCandidate(other, "SupersededBySameUnit");
            superseded = true;
        }
    }
    if (superseded) Prune();
    m_candidates.push_back(candidate);
    RecordFill(*candidate);
    Info("Loaded " + request->ToString() + " adToken=" + candidate->AdToken() +
         " revenue=" + Num(candidate->Revenue()) + " ecpm=" + Num(candidate->ValueEcpm()) +
         " seq=" + Int(event.nativeSequence));
    if (DevOn()) {
        Dev("周期#" + Int(request->cycleId) + " 第" + Int(request->issueOrdinal) + "次加载成功 " +
            Describe(candidate) + " 网络=" + (candidate->AdInfo() ? candidate->AdInfo()->networkName : ""));
    }
    HostDo([](IQuillFullscreenHost& host) { host.OnQuillLoadSucceeded(); });
}

// Passes the raw value so that the policy judges the real figure; missing ad info arrives as
// -1000.0. A skipped or failed record is only logged and has no effect on the candidate, which is
// already in the pool.
void QuillFullscreenCoordinator::RecordFill(const QuillCandidate& candidate) {
    double value = candidate.RawValueEcpm();
    if (!CsMaxPolicy::IsRecordableValue(value)) {
        Info("FillHistorySkipped adToken=" + candidate.AdToken() + " unit=" + candidate.UnitId() +
             " revenue=" + Num(candidate.Revenue()) + " kind=InvalidPrice");
        return;
    }
    if (!m_history) return;
    if (auto status = m_history->Record(candidate.UnitId(), value, m_env->UtcNowMs()))
        Warn("FillHistory " + *status);
}

// Turns an exception into a RecoveryRequired result, so that callers which have already changed
// their own state can carry on with the rest of their clean-up.
QuillRetireResult QuillFullscreenCoordinator::GuardedRetire(int64_t generation) {
    try {
        return m_adapter->RetireLoadGeneration(generation);
    } catch (const std::exception& e) {
        return QuillRetireResult::RecoveryRequired(std::string("Exception:") + e.what());
    }
}

// The flag is set before the adapter call, so a nested or later call for the same request does not
// retire it twice. It also makes ActiveRequestOf refuse events that arrive afterwards.
void QuillFullscreenCoordinator::RetireRequest(const RequestPtr& request, const std::string& reason) {
    if (request->isRetired) return;
    request->isRetired = true;
    QuillRetireResult result = GuardedRetire(request->generation);
    Info("LoadGenerationRetired " + request->ToString() + " reason=" + reason +
         " result=" + EnumName(result.Kind()) + " detail=" + result.Detail());
}

// Takes the advert out of selection and retires its native generation once. The entry stays in
// m_candidates until Prune removes it.
void QuillFullscreenCoordinator::RetireCandidate(const CandidatePtr& candidate, const std::string& reason) {
    if (candidate->IsRetired()) return;
    candidate->SetIsRetired(true);
    QuillRetireResult result = GuardedRetire(candidate->Generation());
    Info("LoadGenerationRetired adToken=" + candidate->AdToken() + " gen=" + Int(candidate->Generation()) +
         " reason=" + reason + " result=" + EnumName(result.Kind()));
}

// True while the reserved attempt has no outcome, or while its advert was displayed and no close
// has been processed. Once the attempt's record has left m_attempts, the candidate no longer
// counts as held.
bool QuillFullscreenCoordinator::IsHeldOpen(const QuillCandidate& candidate) const {
    if (candidate.ReservedAttemptId() == 0) return false;
    auto it = m_attempts.find(candidate.ReservedAttemptId());
    if (it == m_attempts.end()) return false;
    const QuillShowAttempt& attempt = *it->second.attempt;
    return attempt.IsUnresolved() || (attempt.HasRealDisplay() && !attempt.isCloseProcessed);
}

// A retired candidate with an open attempt stays in the list, so that FindByGeneration still finds
// it when native events for its generation arrive.
void QuillFullscreenCoordinator::Prune() {
    m_candidates.erase(
        std::remove_if(m_candidates.begin(), m_candidates.end(),
                       [this](const CandidatePtr& c) { return c->IsRetired() && !IsHeldOpen(*c); }),
        m_candidates.end());
}

// Only selectable adverts expire; one reserved for a show is left alone however old it is. Age is
// judged in UTC milliseconds, the clock that stamped LoadedAtUtcMs. The restart flag is raised
// only if something was retired.
void QuillFullscreenCoordinator::ExpireCache(const char* trigger) {
    if (m_candidates.empty()) return;
    int64_t now = m_env->UtcNowMs();
    int32_t count = 0;
    for (const auto& candidate : std::vector<CandidatePtr>(m_candidates)) {
        if (candidate->IsSelectable() && CsMaxPolicy::IsCacheExpired(candidate->LoadedAtUtcMs(), now)) {
            RetireCandidate(candidate, "CacheExpired");
            ++count;
        }
    }
    if (count == 0) return;
    m_isRestartAfterExpiryPending = true;
    Info("CacheExpired count=" + Int(count) + " trigger=" + trigger +
         " cycle=" + (m_cycle ? Int(m_cycle->Id()) : std::string()));
    if (DevOn()) Dev("已加载广告满 30 分钟，回收 " + Int(count) + " 个（" + trigger + "）");
}

// Keeps one due time per generation, so a second call replaces the first. At realtime 50 with a
// delay of 10, the release is due at 60.
void QuillFullscreenCoordinator::ScheduleRelease(int64_t generation, double delaySeconds) {
    m_deferredReleaseAt[generation] = m_env->RealtimeNow() + delaySeconds;
}

// Due generations are collected first, because erasing from the map inside the range loop would
// invalidate its iterator.
void QuillFullscreenCoordinator::CheckDeferredReleases(double now) {
    if (m_deferredReleaseAt.empty()) return;
    std::vector<int64_t> due;
    for (const auto& [generation, at] : m_deferredReleaseAt) {
        if (at <= now) due.push_back(generation);
    }
    if (due.empty()) return;
    for (int64_t generation : due) {
        m_deferredReleaseAt.erase(generation);
        // The candidate may have left the pool by now. Its native generation must still be
        // retired, so that is then done by number.
        if (CandidatePtr candidate = FindByGeneration(generation)) {
            RetireCandidate(candidate, "DeferredReleased");
        } else {
            GuardedRetire(generation);
        }
    }
    Prune();
}

// Copies the late requests before settling them, since SettleFailed erases from m_requests. A
// deadline equal to now counts as late. Settling frees the unit and the cycle and lets the
// IssueOnce that waits on the request go on with a null result.
void QuillFullscreenCoordinator::CheckLoadDeadlines(double now) {
    if (m_requests.empty()) return;
    std::vector<RequestPtr> late;
    for (const auto& [generation, request] : m_requests) {
        if (!request->isSettled && request->deadline <= now) late.push_back(request);
    }
    for (const auto& request : late) {
        request->isTimedOut = true;
        Warn("LoadDeadline " + request->ToString() + " after=" + Num(now - request->issuedAt) + "s");
        if (DevOn()) {
            Dev("周期#" + Int(request->cycleId) + " 第" + Int(request->issueOrdinal) + "次加载 " +
                request->unitId + " 超过" + Num(LOAD_DEADLINE_SECONDS) + "秒无结果，隔离后走默认");
        }
        // Retired first, so a fill reported from here on finds no active request and cannot enter
        // the pool.
        RetireRequest(request, "LoadDeadline");
        SettleFailed(request, "Timeout", false, 0, "");
    }
}

// ---- Native load events ----

QuillFullscreenCoordinator::RequestPtr QuillFullscreenCoordinator::ActiveRequestOf(
    const QuillNativeEvent& event) const {
    // An event may settle a load only if its generation is known, its request id matches and the
    // request is neither settled nor retired. A null result makes the caller treat the event as
    // stale.
    auto it = m_requests.find(event.generation);
    if (it == m_requests.end()) return nullptr;
    const RequestPtr& request = it->second;
    if (request->requestId != event.requestId || request->isSettled || request->isRetired) return nullptr;
    return request;
}

void QuillFullscreenCoordinator::OnLoaded(const QuillNativeEvent& event) {
    RequestPtr request = ActiveRequestOf(event);
    if (request && !event.isRetiredAtNative) {
        if (!event.adToken.empty()) {
            SettleSuccess(request, event);
            return;
        }
        Error("LoadedWithoutToken " + event.ToString());
        RetireRequest(request, "LoadedWithoutToken");
        SettleFailed(request, "LoadedWithoutToken", false, 0, "");
        return;
    }
    Info("StaleEventIgnored " + event.ToString() + " cause=NoActiveRequest");
    // A repeated load event for an advert already in the pool must not retire that advert; a
    // generation with no candidate is released.
    if (!FindByGeneration(event.generation)) GuardedRetire(event.generation);
}

void QuillFullscreenCoordinator::OnLoadFailed(const QuillNativeEvent& event) {
    RequestPtr request = ActiveRequestOf(event);
    if (!request) {
        Info("StaleEventIgnored " + event.ToString() + " cause=NoActiveRequest");
        return;
    }
    // Passes isNative as true, the one case in which the host hears of a failed load.
    SettleFailed(request, "Native", true, event.errorCode, event.errorMessage);
    RetireRequest(request, "LoadFailed");
}

// Swaps in a new token for an advert already in the pool; its generation, load time and plan index
// stay as they were. A consumed or held advert is left unchanged, since its attempt keeps the
// token it was dispatched with. A failed or retired one is retired instead of becoming selectable
// again.
void QuillFullscreenCoordinator::OnExpiredReloaded(const QuillNativeEvent& event) {
    CandidatePtr candidate = FindByGeneration(event.generation);
    if (!candidate) {
        Info("ExpiredReloaded Unattributed " + event.ToString());
        GuardedRetire(event.generation);
        return;
    }
    if (candidate->IsConsumed() || IsHeldOpen(*candidate)) {
        Info("ExpiredReloaded Ignored " + event.ToString() + " candidate=" + candidate->ToString());
        return;
    }
    if (candidate->IsFailed() || candidate->IsRetired()) {
        Info("ExpiredReloaded NotRevived " + event.ToString() + " candidate=" + candidate->ToString());
        RetireCandidate(candidate, "ExpiredReloadOnFailedToken");
        Prune();
        return;
    }
    std::string oldToken = candidate->AdToken();
    candidate->ReplaceToken(event.adToken, event.adInfo);
    // The chain maps a token to its predecessor, so the new token needs an entry of its own. With
    // B -> A and B reloaded as B2, the map then holds both B -> A and B2 -> A, and a walk from
    // either reaches A.
    auto copyKey = [&](std::map<std::string, std::string>& chain) {
        auto it = chain.find(oldToken);
        if (it != chain.end()) chain[candidate->AdToken()] = it->second;
    };
    if (m_cycle) copyKey(m_cycle->PredecessorOf());
    if (m_session) copyKey(m_session->chainSnapshot);
    Info("ExpiredReloaded oldAdToken=" + oldToken + " newAdToken=" + candidate->AdToken() +
         " unit=" + candidate->UnitId() + " revenue=" + Num(candidate->Revenue()));
    if (DevOn()) Dev("过期重载 " + Describe(candidate) + "（不计加载次数、不写历史）");
}

// ---- Selection ----

QuillFullscreenCoordinator::CandidatePtr QuillFullscreenCoordinator::FindByToken(
    const std::string& token) const {
    for (const auto& candidate : m_candidates) {
        if (candidate->OwnsToken(token)) return candidate;
    }
    return nullptr;
}

QuillFullscreenCoordinator::CandidatePtr QuillFullscreenCoordinator::FindByGeneration(
    int64_t generation) const {
    for (const auto& candidate : m_candidates) {
        if (candidate->Generation() == generation) return candidate;
    }
    return nullptr;
}

// A throw counts as not ready, so selection moves on to the other adverts instead of failing as a
// whole.
bool QuillFullscreenCoordinator::IsReadyAtNative(const QuillCandidate& candidate) {
    try {
        return m_adapter->IsReady(candidate.Generation(), candidate.AdToken());
    } catch (const std::exception& e) {
        Warn("IsReadyException " + candidate.ToString() + " error=" + e.what());
        return false;
    }
}

// The pool must not be m_readyBuffer itself, which is cleared before the pool is read.
// SelectForShow therefore passes its separate m_selectBuffer.
QuillFullscreenCoordinator::CandidatePtr QuillFullscreenCoordinator::BestReady(
    const std::vector<CandidatePtr>& pool) {
    m_readyBuffer.clear();
    for (const auto& candidate : pool) {
        if (IsReadyAtNative(*candidate)) m_readyBuffer.push_back(candidate);
    }
    CandidatePtr best = CsMaxPolicy::SelectBest(m_readyBuffer);
    m_readyBuffer.clear();
    return best;
}

// In a recovery-only cycle, an advert qualifies if it belongs to the default unit or if a failed
// token leads back to it. With C -> B, B -> A and C failed, both B and A qualify, while an
// unrelated D does not.
bool QuillFullscreenCoordinator::IsRecoveryEligible(const QuillCycle& cycle,
                                                    const QuillCandidate& candidate) const {
    if (candidate.UnitId() == cycle.Plan()->Default().UnitId()) return true;
    const auto& chain = cycle.PredecessorOf();
    for (const std::string& failed : cycle.FailedTokens()) {
        std::set<std::string> seen;
        std::string token = failed;
        // The insert reports false for a token already visited, which ends the walk if the chain
        // loops.
        while (seen.insert(token).second) {
            if (candidate.OwnsToken(token)) return true;
            auto it = chain.find(token);
            if (it == chain.end()) break;
            token = it->second;
        }
    }
    return false;
}

// Picks among the adverts that are selectable and ready at native, with the recovery rule on top
// for recovery-only cycles. Returns null for a null cycle or an empty selection. It reserves
// nothing, so a second call can return the same advert.
QuillFullscreenCoordinator::CandidatePtr QuillFullscreenCoordinator::SelectForShow(const CyclePtr& cycle) {
    if (!cycle) return nullptr;
    m_selectBuffer.clear();
    for (const auto& candidate : m_candidates) {
        if (!candidate->IsSelectable()) continue;
        if (cycle->IsRecoveryOnly() && !IsRecoveryEligible(*cycle, *candidate)) continue;
        m_selectBuffer.push_back(candidate);
    }
    if (m_selectBuffer.empty()) return nullptr;
    CandidatePtr best = BestReady(m_selectBuffer);
    m_selectBuffer.clear();
    return best;
}

bool QuillFullscreenCoordinator::IsUntriedSelectable(const QuillShowSession& session,
                                                     const QuillCandidate& candidate) const {
    return candidate.IsSelectable() && session.attemptedTokens.count(candidate.AdToken()) == 0;
}

// Finds the next advert after a failed display. It walks back from the failed token and takes the
// nearest untried, ready predecessor, whatever its value; if none fits, the default unit is tried.
// With C -> B -> A, C failed and B not ready, A is chosen. The reason text is
// DisplayFallbackDefault even when the candidate is null, so callers must check the pointer.
std::pair<QuillFullscreenCoordinator::CandidatePtr, const char*> QuillFullscreenCoordinator::SessionFallback(
    const SessionPtr& session) {
    if (session->lastFailedToken) {
        std::set<std::string> seen{*session->lastFailedToken};
        std::string token = *session->lastFailedToken;
        while (true) {
            auto it = session->chainSnapshot.find(token);
            if (it == session->chainSnapshot.end()) break;
            token = it->second;
            if (!seen.insert(token).second) break;
            CandidatePtr previous = FindByToken(token);
            if (previous && IsUntriedSelectable(*session, *previous) && IsReadyAtNative(*previous))
                return {previous, "DisplayFallbackPrevious"};
        }
    }
    const std::string& defaultUnit = session->cycle->Plan()->Default().UnitId();
    std::vector<CandidatePtr> pool;
    for (const auto& candidate : m_candidates) {
        if (candidate->UnitId() == defaultUnit && IsUntriedSelectable(*session, *candidate))
            pool.push_back(candidate);
    }
    return {pool.empty() ? nullptr : BestReady(pool), "DisplayFallbackDefault"};
}

// A session with a failed display is bound to its fallback path; in other cases the normal
// selection for the cycle applies.
QuillFullscreenCoordinator::CandidatePtr QuillFullscreenCoordinator::CurrentPathEligible(
    const CyclePtr& cycle, const SessionPtr& session) {
    if (session && session->lastFailedToken) return SessionFallback(session).first;
    return SelectForShow(cycle);
}

// Adverts whose token this session has already tried are left out, so a request for the unit is
// not answered with one that has just been used.
QuillFullscreenCoordinator::CandidatePtr QuillFullscreenCoordinator::Reusable(const std::string& unitId,
                                                                              const SessionPtr& session) {
    std::vector<CandidatePtr> pool;
    for (const auto& candidate : m_candidates) {
        if (candidate->UnitId() != unitId || !candidate->IsSelectable()) continue;
        if (session && session->attemptedTokens.count(candidate->AdToken()) > 0) continue;
        pool.push_back(candidate);
    }
    return pool.empty() ? nullptr : BestReady(pool);
}

// ---- Readiness queries ----

bool QuillFullscreenCoordinator::IsReady() {
    // Not a pure query: it can retire expired adverts and, when nothing can be shown, asks for a
    // background task.
    if (!IsStarted() || HasActiveSession()) return false;
    ExpireCache("ReadyQuery");
    if (HostAsk([](IQuillFullscreenHost& host) { return host.IsOtherFullscreenActive(); })) return false;
    if (SelectForShow(m_cycle)) return true;
    EnsureBackgroundTask("ReadyQuery");
    return false;
}

// Unlike IsReady, this neither asks whether another fullscreen is active nor requests background
// loading.
bool QuillFullscreenCoordinator::HasShowableCandidate() {
    if (!IsStarted() || HasActiveSession()) return false;
    ExpireCache("HandoverQuery");
    return SelectForShow(m_cycle) != nullptr;
}

// Gives -1.0 when nothing can be selected, the same value that a candidate without ad info
// carries.
double QuillFullscreenCoordinator::GetSelectedRevenue() {
    if (!IsStarted() || HasActiveSession()) return -1.0;
    ExpireCache("RevenueQuery");
    CandidatePtr selected = SelectForShow(m_cycle);
    return selected ? selected->Revenue() : -1.0;
}
