// The coordinator's frame: start, plan reloads, cycles and their background preparation (start tier,
// fallback, default recovery with back-off and network wait, upgrades within the budget), the tick with its
// native event queue, the cooperative tasks, pause and shut-down.
#include "publisher/ads/QuillFullscreenCoordinator.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "publisher/ads/CsMaxPolicy.h"
#include "publisher/ads/QuillLogText.h"

using QuillLogText::Bool;
using QuillLogText::Int;
using QuillLogText::Num;

// The host and the environment are kept as raw pointers, so both must outlive the coordinator, and
// Tick reads the environment without a null test. Both id counters begin at the profile's base, 0
// for interstitial and 2^40 for rewarded, which keeps the number ranges of the two formats apart.
QuillFullscreenCoordinator::QuillFullscreenCoordinator(
    const QuillFormatProfile& profile, std::shared_ptr<IMaxFullscreenAdapter> adapter,
    IQuillFullscreenHost* host, IQuillEnvironment* environment, std::shared_ptr<IQuillLogger> logger,
    std::shared_ptr<FillHistoryStore> fillHistory, PlanProvider planProvider)
    : m_profile(profile),
      m_adapter(std::move(adapter)),
      m_host(host),
      m_env(environment),
      m_log(std::move(logger)),
      m_history(std::move(fillHistory)),
      m_planProvider(std::move(planProvider)),
      m_generationCounter(profile.IdBase()),
      m_attemptCounter(profile.IdBase()) {}

QuillFullscreenCoordinator::QuillFullscreenCoordinator(std::shared_ptr<IMaxFullscreenAdapter> adapter,
                                                       IQuillFullscreenHost* host,
                                                       IQuillEnvironment* environment,
                                                       std::shared_ptr<IQuillLogger> logger,
                                                       std::shared_ptr<FillHistoryStore> fillHistory,
                                                       PlanProvider planProvider)
    : QuillFullscreenCoordinator(QuillFormatProfile::Interstitial(), std::move(adapter), host, environment,
                                 std::move(logger), std::move(fillHistory), std::move(planProvider)) {}

QuillFullscreenCoordinator::~QuillFullscreenCoordinator() {
    // Comes first because it closes the event queue under its lock, so that an event arriving
    // later is dropped, and because it calls into the adapter and the logger while all members are
    // still alive.
    Shutdown();
    // The routines' frames go before the tables they point into.
    m_sessionTask.reset();
    m_ownerTask.reset();
}

// ---- Logging ----

void QuillFullscreenCoordinator::Info(const std::string& line) const {
    if (m_log) m_log->Info(line);
}
void QuillFullscreenCoordinator::Warn(const std::string& line) const {
    if (m_log) m_log->Warn(line);
}
void QuillFullscreenCoordinator::Error(const std::string& line) const {
    if (m_log) m_log->Error(line);
}
bool QuillFullscreenCoordinator::DevOn() const {
    return m_log && m_log->IsDevEnabled();
}
void QuillFullscreenCoordinator::Dev(const std::string& narration) const {
    // The narration has already been built by the time this test runs, which is why callers with
    // costly text ask DevOn themselves beforehand.
    if (DevOn()) m_log->Dev(m_profile.DisplayName() + " " + narration);
}

std::string QuillFullscreenCoordinator::Describe(const CandidatePtr& candidate) {
    if (!candidate) return "无";
    std::string value = candidate->HasComparableValue() ? Num(candidate->ValueEcpm()) : std::string("未知");
    return candidate->UnitId() + "(eCPM=" + value + ")";
}

std::string QuillFullscreenCoordinator::TextOf(const CandidatePtr& candidate) {
    return candidate ? candidate->ToString() : std::string();
}

std::string QuillFullscreenCoordinator::PlanText(const QuillAdPlan& plan) const {
    std::string text;
    for (const auto& entry : plan.Entries()) {
        if (!text.empty()) text += ",";
        text += entry.UnitId() + "@" + Num(entry.CsEcpm());
    }
    return text;
}

// ---- Start ----

void QuillFullscreenCoordinator::OnMaxInitialized() {
    if (m_isStarted || m_isShutdown) return;
    // Set before the plan is built, so a second initialization call returns above even when the
    // first one ended in PlanInvalid.
    m_isStarted = true;
    QuillPlanBuildResult built;
    if (m_planProvider) {
        try {
            built = m_planProvider();
        } catch (const std::exception& e) {
            Error(std::string("PlanInvalid noValidDefault errors=") + e.what());
            return;
        }
    }
    // Without a provider the result stays empty and ends here as well. Failed validation alone
    // does not: if a plan came along with the errors, the start goes on with that plan and only a
    // PlanFallback warning is logged.
    if (!built.plan) {
        Error("PlanInvalid noValidDefault errors=" + (built.validation ? built.validation->Describe() : ""));
        return;
    }
    m_plan = built.plan;
    if (built.validation && !built.validation->IsPlanValid()) {
        Warn("PlanFallback source=" + m_plan->Source() + " default=" + m_plan->Default().UnitId() +
             " errors=" + built.validation->Describe());
    }
    Info("PlanLoaded format=" + std::string(EnumName(m_profile.Format())) +
         " planVersion=" + m_plan->Version() + " source=" + m_plan->Source() +
         " platform=" + (m_adapter ? m_adapter->PlatformName() : "") + " tiers=" + PlanText(*m_plan) +
         " historyWindow=" + Int(m_history ? m_history->MaxRecords() : 0));
    // The records have to be in memory before StartPrepare, because PrepareRoutine picks its start
    // tier from them. A status text from Load is logged as a warning and does not stop the start.
    if (m_history) {
        if (auto status = m_history->Load()) Warn("FillHistory " + *status);
    }
    if (DevOn()) {
        std::string tiers;
        for (const auto& entry : m_plan->Entries()) {
            if (!tiers.empty()) tiers += ", ";
            tiers += entry.UnitId() + "@" + Num(entry.CsEcpm()) + (entry.IsDefault() ? "(默认)" : "");
        }
        std::string fills;
        if (m_history) {
            for (const auto& record : m_history->GetRecentByValueDesc()) {
                if (!fills.empty()) fills += ", ";
                fills += record.unitId + ":" + Num(record.valueEcpm);
            }
        }
        Dev("计划 平台=" + (m_adapter ? m_adapter->PlatformName() : std::string()) +
            " 来源=" + m_plan->Source() + " 档位=[" + tiers + "] 历史窗口=" +
            Int(m_history ? m_history->MaxRecords() : 0) + "条 最近填充(按价值)=[" + fills + "]");
    }
    StartPrepare(m_env->RealtimeNow());
}

// ---- Cycles ----

bool QuillFullscreenCoordinator::MayRun(const CyclePtr& cycle) const {
    // The cycle is compared by identity. A routine keeps its own pointer, so once CreateCycle
    // installs another cycle this turns false for the old routine, which ends at its next check.
    // An active session has the same effect, so selection does not go on during a show.
    return IsStarted() && cycle != nullptr && cycle == m_cycle && !HasActiveSession();
}

void QuillFullscreenCoordinator::CreateCycle(double advanceAfter) {
    // Any new cycle satisfies a pending restart, so the flag is dropped here for every caller. A
    // plan reload that comes earlier in the same tick therefore uses up a restart that was already
    // waiting.
    m_isRestartAfterExpiryPending = false;
    auto cycle = std::make_shared<QuillCycle>(++m_cycleCounter, m_plan, advanceAfter);
    Info("CycleStarted cycle=" + Int(cycle->Id()) + " planVersion=" + m_plan->Version() +
         " advanceAfter=" + Num(advanceAfter));
    m_cycle = std::move(cycle);
}

void QuillFullscreenCoordinator::StartPrepare(double advanceAfter) {
    // Must come before the routine is made, which takes the new m_cycle as its argument. An older
    // routine is stopped twice over: its task is cancelled by StartOwnerTask and its MayRun is
    // false from here on.
    CreateCycle(advanceAfter);
    StartOwnerTask("Prepare", PrepareRoutine(m_cycle));
}

void QuillFullscreenCoordinator::TryCompletePreparation(const CyclePtr& cycle, const CandidatePtr& best) {
    // Lets through only the current cycle, outside a session, and only from Preparing, so a second
    // call in a row does nothing. DefaultRecovery and EnsureBackgroundTask put the state back to
    // Preparing, after which a cycle can complete again.
    if (cycle != m_cycle || HasActiveSession() || cycle->State() != QuillCycleState::Preparing) return;
    cycle->SetIsWaitingForDefault(false);
    cycle->SetState(QuillCycleState::Prepared);
    Info("Prepared cycle=" + Int(cycle->Id()) + " best=" + TextOf(best) +
         " issued=" + Int(cycle->IssuedRequestCount()) + " budgetRemaining=" + Int(cycle->BudgetRemaining()) +
         " stop=" + EnumName(cycle->LastStopReason()));
    if (DevOn()) {
        Dev("周期#" + Int(cycle->Id()) + " 准备完成 最优=" + Describe(best) + " 本周期实际加载" +
            Int(cycle->IssuedRequestCount()) + "次");
    }
}

void QuillFullscreenCoordinator::StopSelection(const CyclePtr& cycle, QuillStopReason reason,
                                               const CandidatePtr& best) {
    // Kept on the cycle because TryCompletePreparation prints it later as stop=. UpgradePhase
    // leaves a recovery-only cycle without coming through here, so that line then shows whatever
    // reason was set before, or None.
    cycle->SetLastStopReason(reason);
    Info(std::string(STOP_SELECTION) + " cycle=" + Int(cycle->Id()) + " reason=" + EnumName(reason) +
         " best=" + TextOf(best) + " issued=" + Int(cycle->IssuedRequestCount()));
    if (DevOn())
        Dev("周期#" + Int(cycle->Id()) + " 停止选优：" + Narrate(reason) + " 最优=" + Describe(best));
}

void QuillFullscreenCoordinator::RecordSelectionPredecessor(const CyclePtr& cycle, const CandidatePtr& next,
                                                            const CandidatePtr& best) {
    // A missing advert, or the same one on both sides, would give a link that leads nowhere or
    // back to itself.
    if (!next || !best || next == best || next->AdToken() == best->AdToken()) return;
    // Only a step to a lower plan index forms a link. With best at index 3 and next at index 1,
    // the map stores next's token as key and best's token as value; with next at 3 or above,
    // nothing is stored.
    if (next->PlanIndex() >= best->PlanIndex()) return;
    cycle->PredecessorOf()[next->AdToken()] = best->AdToken();
    Info("ChainNode cycle=" + Int(cycle->Id()) + " adToken=" + next->AdToken() +
         " predecessorAdToken=" + best->AdToken());
}

// ---- Preparation routines ----

QuillRoutine QuillFullscreenCoordinator::NetworkWait(CyclePtr cycle, Condition mayRun) {
    // Both ways out of this routine look the same to the caller, network back or cycle no longer
    // allowed to run, so the caller has to ask MayRun again afterwards.
    if (!mayRun() || m_env->IsNetworkReachable()) co_return;
    Info("WaitingForNetwork cycle=" + Int(cycle->Id()) + " issued=" + Int(cycle->IssuedRequestCount()));
    while (true) {
        double until = m_env->RealtimeNow() + NETWORK_CHECK_INTERVAL_SECONDS;
        // The connection is looked at once per interval, not on each tick. Having mayRun in the
        // condition lets a replaced cycle leave at once instead of sitting out the interval.
        auto wait = QuillUntil([this, mayRun, until] { return !mayRun() || m_env->RealtimeNow() >= until; });
        co_yield wait;
        if (!mayRun() || m_env->IsNetworkReachable()) co_return;
    }
}

// Runs one selection from start to end: optional delay, start tier, default tier as fallback,
// recovery, upgrades. The cycle is passed by value so that the coroutine frame owns a reference
// across its suspensions, and MayRun is asked again after waits and loads because the cycle may
// have been replaced meanwhile.
QuillRoutine QuillFullscreenCoordinator::PrepareRoutine(CyclePtr cycle) {
    Condition mayRun = [this, cycle] { return MayRun(cycle); };
    // StartPrepare called with the current time skips this wait; only a later advanceAfter makes
    // the routine yield here.
    if (m_env->RealtimeNow() < cycle->AdvanceAfter()) {
        auto wait = QuillUntil(
            [this, cycle] { return !MayRun(cycle) || m_env->RealtimeNow() >= cycle->AdvanceAfter(); });
        co_yield wait;
    }
    if (!MayRun(cycle)) {
        Info("DelayedAdvanceSkipped cycle=" + Int(cycle->Id()));
        co_return;
    }
    QUILL_RUN(NetworkWait(cycle, mayRun));
    if (!MayRun(cycle)) co_return;

    std::shared_ptr<QuillRound> round = cycle->BeginRound();
    // A plain reference is enough, since the cycle held by this frame owns the plan. A reload
    // exchanges m_plan, not the plan of an existing cycle.
    const QuillAdPlan& plan = *cycle->Plan();
    std::vector<QuillFillRecord> records;
    if (m_history) records = m_history->GetRecentByValueDesc();
    std::optional<QuillFillRecord> matched;
    // matched tells which history record decided the start. When it stays empty, the start is the
    // default tier, as the narration below says.
    int32_t start = CsMaxPolicy::SelectStartIndex(plan, &records, matched);
    const QuillPlanEntry& startEntry = plan.Item(start);
    if (DevOn()) {
        std::string basis = matched ? "历史记录 " + matched->unitId + " eCPM=" + Num(matched->valueEcpm)
                                    : std::string("历史无匹配，取默认档");
        Dev("周期#" + Int(cycle->Id()) + " 起点=" + startEntry.UnitId() + "(阈值" + Num(startEntry.CsEcpm()) +
            ") 依据=" + basis);
    }
    bool startIsDefault = startEntry.IsDefault();
    auto first = std::make_shared<IssueBox>();
    QUILL_RUN(IssueOnce(cycle, round, start,
                        startIsDefault ? QuillIssueReason::DefaultStart : QuillIssueReason::HistoryStart,
                        nullptr, mayRun, first));
    if (!MayRun(cycle)) co_return;
    CandidatePtr best = first->result;
    // The default is the last plan entry. In a plan of four, a failed start at index 1 is followed
    // by one request at index 3; a failed start at index 3 skips this step, as the default was
    // just tried, and goes on to recovery.
    if (!best && !startIsDefault) {
        auto fallback = std::make_shared<IssueBox>();
        QUILL_RUN(
            IssueOnce(cycle, round, plan.Count() - 1, QuillIssueReason::Fallback, nullptr, mayRun, fallback));
        if (!MayRun(cycle)) co_return;
        best = fallback->result;
    }
    if (!best) {
        auto recovered = std::make_shared<RecoverBox>();
        // The default has just failed, so recovery begins with the first back-off step, whereas
        // RecoveryRoutine passes 0 and asks at once.
        QUILL_RUN(DefaultRecovery(cycle, CsMaxPolicy::BACKOFF_FIRST_SECONDS, recovered));
        if (!recovered->result) co_return;
        best = recovered->result;
        // Upgrades go on in the round that recovery ended with, so the processed units handed to
        // IssueOnce are those of that round and not of the first one.
        round = recovered->round;
    }
    auto upgraded = std::make_shared<UpgradeBox>();
    QUILL_RUN(UpgradePhase(cycle, round, best, upgraded));
    if (upgraded->result) TryCompletePreparation(cycle, upgraded->result);
}

// Loops without a limit on attempts. The box is filled when an advert turns up, in stock or by a
// retry; it stays empty when the cycle may no longer run or the load was cancelled, so callers
// must test it.
QuillRoutine QuillFullscreenCoordinator::DefaultRecovery(CyclePtr cycle, int32_t firstDelay,
                                                         std::shared_ptr<RecoverBox> box) {
    Condition mayRun = [this, cycle] { return MayRun(cycle); };
    int32_t delay = firstDelay;
    const int32_t defaultIndex = cycle->Plan()->Count() - 1;
    while (true) {
        if (!MayRun(cycle)) co_return;
        // An advert already in stock makes a request needless. The same question is asked again
        // after the back-off, since one may have become available during the wait.
        if (CandidatePtr offered = SelectForShow(cycle)) {
            box->result = offered;
            // CurrentRound is null in a cycle that never got as far as BeginRound, and the upgrade
            // phase is to be given a round in any case.
            box->round = cycle->CurrentRound() ? cycle->CurrentRound() : cycle->BeginRound();
            co_return;
        }
        cycle->SetState(QuillCycleState::Preparing);
        cycle->SetIsWaitingForDefault(true);
        Info("WaitingForDefault cycle=" + Int(cycle->Id()) + " issued=" + Int(cycle->IssuedRequestCount()) +
             " budgetRemaining=" + Int(cycle->BudgetRemaining()) +
             " recoveryOnly=" + Bool(cycle->IsRecoveryOnly()) + " backoff=" + Int(delay) + "s");
        if (DevOn()) {
            std::string when = delay <= 0 ? std::string("立即") : Int(delay) + "秒后";
            Dev("周期#" + Int(cycle->Id()) + " 没有可展示广告，" + when + "重试默认档（已加载" +
                Int(cycle->IssuedRequestCount()) + "次，默认档不受3次上限）");
        }
        // A delay of 0 goes straight to the network check and the request. Otherwise the deadline
        // is fixed once before yielding, and the condition also gives way when the cycle loses its
        // right to run.
        if (delay >= 1) {
            double until = m_env->RealtimeNow() + delay;
            auto wait =
                QuillUntil([this, cycle, until] { return !MayRun(cycle) || m_env->RealtimeNow() >= until; });
            co_yield wait;
            if (!MayRun(cycle)) co_return;
            if (CandidatePtr offered = SelectForShow(cycle)) {
                box->result = offered;
                box->round = cycle->CurrentRound() ? cycle->CurrentRound() : cycle->BeginRound();
                co_return;
            }
        }
        QUILL_RUN(NetworkWait(cycle, mayRun));
        if (!MayRun(cycle)) co_return;
        // Each retry gets a round of its own, whose processed set is empty and so does not list
        // the default unit tried in an earlier round.
        std::shared_ptr<QuillRound> round = cycle->BeginRound();
        auto issued = std::make_shared<IssueBox>();
        QUILL_RUN(
            IssueOnce(cycle, round, defaultIndex, QuillIssueReason::DefaultRetry, nullptr, mayRun, issued));
        if (issued->result) {
            box->result = issued->result;
            box->round = round;
            co_return;
        }
        // A cancelled load ends recovery with an empty box; an ordinary failure moves on to the
        // next back-off step and goes round again.
        if (issued->isCancelled) co_return;
        delay = CsMaxPolicy::NextBackoffSeconds(delay);
    }
}

// Climbs from the advert in hand to higher tiers, one request per turn, until a stop reason
// applies. Stopping is a normal end: the box then receives the best advert so far, and stays empty
// only if the cycle may no longer run.
QuillRoutine QuillFullscreenCoordinator::UpgradePhase(CyclePtr cycle, std::shared_ptr<QuillRound> round,
                                                      CandidatePtr best, std::shared_ptr<UpgradeBox> box) {
    Condition mayRun = [this, cycle] { return MayRun(cycle); };
    const QuillAdPlan& plan = *cycle->Plan();
    while (true) {
        if (!MayRun(cycle)) co_return;
        if (cycle->IsRecoveryOnly()) break;
        // The count belongs to the cycle, not to the round, so a new round brings no fresh budget.
        // This is tested ahead of the price and the target, which makes BudgetExhausted the
        // reported reason when several would apply.
        if (cycle->IssuedRequestCount() >= CsMaxPolicy::SELECTION_BUDGET) {
            StopSelection(cycle, QuillStopReason::BudgetExhausted, best);
            break;
        }
        // Has to precede the search below, which needs the price of best to find a tier whose
        // threshold lies above it.
        if (!best->HasComparableValue()) {
            StopSelection(cycle, QuillStopReason::InvalidPrice, best);
            break;
        }
        int32_t target = CsMaxPolicy::FindUpgradeIndex(plan, best->PlanIndex(), best->ValueEcpm());
        if (target < 0) {
            StopSelection(cycle, QuillStopReason::NoUpgradeTarget, best);
            break;
        }
        if (DevOn()) {
            const QuillPlanEntry& entry = plan.Item(target);
            Dev("周期#" + Int(cycle->Id()) + " 升档判断 当前最优=" + Describe(best) + " < " + entry.UnitId() +
                " 阈值" + Num(entry.CsEcpm()) + " → 请求该档");
        }
        auto issued = std::make_shared<IssueBox>();
        QUILL_RUN(IssueOnce(cycle, round, target, QuillIssueReason::Upgrade, nullptr, mayRun, issued));
        if (!MayRun(cycle)) co_return;
        if (CandidatePtr next = issued->result) {
            // Recorded before the prices are compared, so an upgrade that loaded but brought no
            // higher price still gets its link in the chain.
            RecordSelectionPredecessor(cycle, next, best);
            // The price must be strictly higher. With best at 12, a next of 15 becomes the new
            // best and the loop climbs on from its index; a next of 12 or 10 stops with
            // NoImprovement and best stays as it was.
            if (next->HasComparableValue() && next->ValueEcpm() > best->ValueEcpm()) {
                best = next;
                continue;
            }
            StopSelection(
                cycle,
                next->HasComparableValue() ? QuillStopReason::NoImprovement : QuillStopReason::InvalidPrice,
                next);
            break;
        }
        // No advert came back. A request that was skipped or refused by the budget is told apart
        // from one that really failed to load.
        QuillStopReason reason = issued->isSkipped          ? QuillStopReason::UpgradeAlreadyRequested
                                 : issued->isBudgetRejected ? QuillStopReason::BudgetExhausted
                                                            : QuillStopReason::UpgradeFailed;
        StopSelection(cycle, reason, best);
        break;
    }
    if (MayRun(cycle)) box->result = best;
}

QuillRoutine QuillFullscreenCoordinator::RecoveryRoutine(CyclePtr cycle) {
    auto recovered = std::make_shared<RecoverBox>();
    QUILL_RUN(DefaultRecovery(cycle, 0, recovered));
    // DefaultRecovery can return without an advert, and UpgradePhase reads the price of best, so
    // an empty result must not get past this line.
    if (!recovered->result || !MayRun(cycle)) co_return;
    auto upgraded = std::make_shared<UpgradeBox>();
    QUILL_RUN(UpgradePhase(cycle, recovered->round, recovered->result, upgraded));
    if (upgraded->result) TryCompletePreparation(cycle, upgraded->result);
}

void QuillFullscreenCoordinator::EnsureBackgroundTask(const char* trigger) {
    if (!IsStarted() || HasActiveSession() || !m_cycle) return;
    // A finished task stays in m_ownerTask until it is replaced, so the pointer alone does not
    // show that work is still going on.
    if (m_ownerTask && !m_ownerTask->isDone && !m_ownerTask->isCancelled) return;
    // Recovery starts only when nothing can be shown. It goes on with the same cycle, so the
    // issued count and the recovery-only flag carry over.
    if (SelectForShow(m_cycle)) return;
    m_cycle->SetState(QuillCycleState::Preparing);
    Info("RecoverInvalidatedCycle cycle=" + Int(m_cycle->Id()) + " trigger=" + trigger + " issued=" +
         Int(m_cycle->IssuedRequestCount()) + " recoveryOnly=" + Bool(m_cycle->IsRecoveryOnly()));
    StartOwnerTask("RecoverInvalidated", RecoveryRoutine(m_cycle));
}

void QuillFullscreenCoordinator::RestartAfterExpiryIfIdle() {
    if (!m_isRestartAfterExpiryPending || HasActiveSession() || m_isShutdown) return;
    // Read before StartPrepare, which puts a new cycle in place and, through CreateCycle, clears
    // the pending flag.
    int64_t previous = m_cycle ? m_cycle->Id() : 0;
    StartPrepare(m_env->RealtimeNow());
    Info("CycleRestartedAfterCacheExpired previousCycle=" + Int(previous) + " cycle=" + Int(m_cycle->Id()));
    if (DevOn()) Dev("缓存过期回收后 → 新周期#" + Int(m_cycle->Id()) + " 重新选优");
}

// ---- Plan reload ----

void QuillFullscreenCoordinator::RequestPlanReload() {
    if (!IsStarted()) return;
    // Only leaves a mark. The change is made by a later Tick once no session is active, and
    // several requests before then count as one.
    m_isPlanReloadRequested = true;
}

void QuillFullscreenCoordinator::ApplyPlanReloadIfIdle() {
    if (!m_isPlanReloadRequested || HasActiveSession() || m_isShutdown) return;
    // Cleared before the provider is called, so a provider that throws or returns the same version
    // is not asked again until the next RequestPlanReload.
    m_isPlanReloadRequested = false;
    QuillPlanBuildResult built;
    try {
        if (m_planProvider) built = m_planProvider();
    } catch (const std::exception& e) {
        Error(std::string("PlanReloadFailed error=") + e.what());
        return;
    }
    // The version string alone decides whether a plan is new; entries changed under an unchanged
    // version are not taken over.
    if (!built.plan || (m_plan && built.plan->Version() == m_plan->Version())) return;
    QuillAdPlanPtr previous = m_plan;
    m_plan = built.plan;
    int32_t retired = 0;
    // Goes over a copy, so the loop does not depend on what retiring does to m_candidates.
    for (const auto& candidate : std::vector<CandidatePtr>(m_candidates)) {
        if (!candidate->IsSelectable()) continue;
        int32_t index = m_plan->IndexOf(candidate->UnitId());
        if (index < 0) {
            RetireCandidate(candidate, "PlanReplaced");
            ++retired;
        } else {
            // Indexes are compared with those of the current plan when upgrades are chosen. A unit
            // that moved from index 2 to index 0 would otherwise still count as the lower tier.
            candidate->RebindPlanIndex(index);
        }
    }
    Prune();
    Info("PlanReloaded format=" + std::string(EnumName(m_profile.Format())) +
         " planVersion=" + m_plan->Version() + " source=" + m_plan->Source() +
         " previous=" + (previous ? previous->Version() : std::string()) + " tiers=" + PlanText(*m_plan) +
         " retiredCandidates=" + Int(retired));
    if (DevOn()) {
        std::string tiers;
        for (const auto& entry : m_plan->Entries()) {
            if (!tiers.empty()) tiers += ", ";
            tiers += entry.UnitId() + "@" + Num(entry.CsEcpm());
        }
        Dev("计划已切换 来源=" + m_plan->Source() + " 档位=[" + tiers + "]（原版本 " +
            (previous ? previous->Version() : std::string("无")) + "，回收不在新计划的已加载广告 " +
            Int(retired) + " 个）→ 新周期重新选优");
    }
    // Comes last, so the new cycle takes the new plan and finds the kept adverts already bound to
    // their new indexes.
    StartPrepare(m_env->RealtimeNow());
}

// ---- Tasks ----

void QuillFullscreenCoordinator::StartOwnerTask(const char* name, QuillRoutine routine) {
    CancelOwnerTask();
    auto task = std::make_shared<QuillTask>();
    task->routine = std::move(routine);
    task->name = name;
    m_ownerTask = std::move(task);
}

void QuillFullscreenCoordinator::StartSessionTask(std::string name, QuillRoutine routine) {
    CancelSessionTask();
    auto task = std::make_shared<QuillTask>();
    task->routine = std::move(routine);
    task->name = std::move(name);
    m_sessionTask = std::move(task);
}

void QuillFullscreenCoordinator::CancelOwnerTask() {
    // The flag is set as well as the pointer dropped, because Pump may be holding its own
    // reference to this task while it runs.
    if (m_ownerTask) m_ownerTask->isCancelled = true;
    m_ownerTask.reset();
}

void QuillFullscreenCoordinator::CancelSessionTask() {
    if (m_sessionTask) m_sessionTask->isCancelled = true;
    m_sessionTask.reset();
}

std::string QuillFullscreenCoordinator::OwnerTaskName() const {
    if (!m_ownerTask || m_ownerTask->isDone || m_ownerTask->isCancelled) return {};
    return m_ownerTask->name;
}

void QuillFullscreenCoordinator::Pump(const std::shared_ptr<QuillTask>& slot, bool isSessionTask) {
    // Held here: a routine may start a task that replaces this one while it runs.
    std::shared_ptr<QuillTask> task = slot;
    if (!task) return;
    // The step limit bounds what one tick spends on a routine whose waits keep being met; the rest
    // is left to later ticks.
    QuillPumpResult result = QuillPumpTask(*task, MAX_PUMP_STEPS_PER_TICK, m_log.get());
    if (result.outcome == QuillPumpOutcome::Crashed) OnTaskCrashed(task, isSessionTask);
}

void QuillFullscreenCoordinator::OnTaskCrashed(const std::shared_ptr<QuillTask>& task, bool isSessionTask) {
    if (isSessionTask) {
        // The identity test keeps the crash of a replaced task from ending a newer session. A
        // session with an unresolved attempt is left open here.
        if (task == m_sessionTask && m_session && !m_session->HasUnresolvedAttempt())
            CompleteSessionFailed(m_session);
        return;
    }
    if (task != m_ownerTask) return;
    // Emptied first, so that EnsureBackgroundTask does not take the crashed task for one that is
    // still at work.
    m_ownerTask.reset();
    EnsureBackgroundTask("TaskCrashed");
}

void QuillFullscreenCoordinator::Defer(std::function<void()> action) {
    // Stamped with the current tick so that it runs in a later one. An action deferred in tick 7
    // is held back for all of tick 7 and becomes due in tick 8.
    m_deferred.emplace_back(m_tickIndex, std::move(action));
}

void QuillFullscreenCoordinator::RunDeferredActions() {
    if (m_deferred.empty()) return;
    std::vector<std::function<void()>> due;
    // Entries that must still wait move to the front and due ones to the back, each group in its
    // old order, so due actions run in the order they were deferred.
    auto split = std::stable_partition(m_deferred.begin(), m_deferred.end(),
                                       [this](const auto& entry) { return entry.first >= m_tickIndex; });
    for (auto it = split; it != m_deferred.end(); ++it)
        due.push_back(std::move(it->second));
    // Due actions are moved out and erased before the first one runs, because an action may call
    // Defer and change m_deferred.
    m_deferred.erase(split, m_deferred.end());
    for (auto& action : due)
        action();
}

// ---- Native events ----

void QuillFullscreenCoordinator::EnqueueNativeEvent(QuillNativeEventPtr event) {
    if (!event) return;
    std::lock_guard<std::mutex> lock(m_eventLock);
    // Tested under the same lock that Shutdown holds while closing and clearing the queue, so no
    // event can be added after the clearing.
    if (m_isQueueClosed) return;
    m_pendingEvents.push_back(std::move(event));
}

size_t QuillFullscreenCoordinator::PendingNativeEvents() const {
    std::lock_guard<std::mutex> lock(m_eventLock);
    return m_pendingEvents.size();
}

void QuillFullscreenCoordinator::DrainNativeEvents() {
    // The two lists trade places, so a steady stream of events allocates nothing.
    std::vector<QuillNativeEventPtr> batch = std::move(m_drainBuffer);
    batch.clear();
    {
        // The lock covers only the exchange of the lists. Handlers run without it, and an event
        // queued while they work waits for the next drain.
        std::lock_guard<std::mutex> lock(m_eventLock);
        if (m_pendingEvents.empty()) {
            m_drainBuffer = std::move(batch);
            return;
        }
        batch.swap(m_pendingEvents);
    }
    // Events are handled by native sequence and not by arrival: 5, 3, 4 run as 3, 4, 5. Equal
    // numbers keep their order of arrival.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const QuillNativeEventPtr& a, const QuillNativeEventPtr& b) {
                         return a->nativeSequence < b->nativeSequence;
                     });
    for (const auto& event : batch) {
        // A handler may shut the coordinator down, in which case the rest of the batch is dropped.
        if (m_isShutdown) break;
        // Each event has its own guard, so an exception costs that event alone and the batch goes
        // on.
        try {
            HandleNativeEvent(event);
        } catch (const std::exception& e) {
            Error("NativeEventFailed " + event->ToString() + " error=" + e.what());
        } catch (...) {
            Error("NativeEventFailed " + event->ToString() + " error=unknown");
        }
    }
    batch.clear();
    m_drainBuffer = std::move(batch);
}

void QuillFullscreenCoordinator::HandleNativeEvent(const QuillNativeEventPtr& event) {
    switch (event->kind) {
        case QuillNativeEventKind::Loaded:
            OnLoaded(*event);
            return;
        case QuillNativeEventKind::LoadFailed:
            OnLoadFailed(*event);
            return;
        case QuillNativeEventKind::ExpiredReloaded:
            OnExpiredReloaded(*event);
            return;
        case QuillNativeEventKind::Displayed:
        case QuillNativeEventKind::DisplayFailed:
        case QuillNativeEventKind::Hidden:
        case QuillNativeEventKind::Clicked:
        case QuillNativeEventKind::Rewarded: {
            // These kinds only mean something for a show attempt. An event that matches none is
            // logged as stale and changes nothing.
            AttemptPtr attempt = AttemptOf(*event);
            if (!attempt) {
                Warn("StaleEventIgnored " + event->ToString() + " cause=NoAttempt");
                return;
            }
            if (event->kind == QuillNativeEventKind::Displayed)
                ApplyDisplay(attempt, event);
            else if (event->kind == QuillNativeEventKind::DisplayFailed)
                OnDisplayFailed(attempt, event);
            else if (event->kind == QuillNativeEventKind::Hidden)
                ApplyClose(attempt, event);
            else if (event->kind == QuillNativeEventKind::Clicked)
                OnClicked(attempt, event);
            else
                ApplyReward(attempt, event);
            return;
        }
        case QuillNativeEventKind::Diagnostic:
            break;
    }
    Info("NativeDiagnostic " + event->ToString() + " detail=" + event->detail);
}

// ---- Tick ----

void QuillFullscreenCoordinator::Tick() {
    if (m_isShutdown) {
        // A show refused after the shut-down still hears of its failure.
        ++m_tickIndex;
        RunDeferredActions();
        return;
    }
    ++m_tickIndex;
    // The serial grows with each pause, so a difference from the last tick's copy reveals a pause
    // even if it began and ended between two ticks.
    m_isResumedThisTick = m_pauseSerial != m_tickPauseSerial;
    m_tickPauseSerial = m_pauseSerial;

    double now = m_env->RealtimeNow();
    m_lastRunningDelta = 0.0;
    // A negative last time means there was no tick before, so the first one adds nothing. Later
    // gaps are capped: ten minutes without ticks add only MAX_RUNNING_DELTA_SECONDS to the running
    // time.
    if (m_lastTickRealtime >= 0.0 && now > m_lastTickRealtime) {
        m_lastRunningDelta = std::min(now - m_lastTickRealtime, MAX_RUNNING_DELTA_SECONDS);
        m_runningTime += m_lastRunningDelta;
    }
    m_lastTickRealtime = now;

    // Events go first so that the timers and routines further down work on what has arrived since
    // the last tick. The handlers and deferred actions may also shut the coordinator down, hence
    // the test that follows them.
    DrainNativeEvents();
    RunDeferredActions();
    if (!IsStarted()) return;

    ApplyPlanReloadIfIdle();
    ExpireCache("Tick");
    RestartAfterExpiryIfIdle();
    CheckLoadDeadlines(now);
    CheckSessionTimers(now);
    // The session is pumped before the background task, so a session that it ends or begins
    // already counts in MayRun when the background routine is pumped in this tick.
    Pump(m_sessionTask, true);
    Pump(m_ownerTask, false);
    if (!IsStarted()) return;
    CheckDeferredReleases(now);
    HealthCheck();
}

void QuillFullscreenCoordinator::HealthCheck() {
    if (m_runningTime < m_nextHealthCheckAtRunning) return;
    // Measured in running time, so a long gap between ticks brings the next check closer by no
    // more than the cap.
    m_nextHealthCheckAtRunning = m_runningTime + HEALTH_CHECK_SECONDS;
    Prune();
    PruneAttempts();
    if (!HasActiveSession()) EnsureBackgroundTask("HealthCheck");
}

void QuillFullscreenCoordinator::OnApplicationPause(bool isPaused) {
    m_isPaused = isPaused;
    if (isPaused) {
        ++m_pauseSerial;
        if (m_session && m_session->isIntentRevoked) m_session->isRevokedWhileForeground = false;
    } else {
        // Makes the health check due on the first tick after the return, which restarts recovery
        // if no advert is left to show.
        m_nextHealthCheckAtRunning = m_runningTime;
    }
}

void QuillFullscreenCoordinator::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(m_eventLock);
        // Makes repeated calls harmless, such as the one from the destructor after an explicit
        // shut-down. Deferred actions are not cleared, since Tick still runs them afterwards.
        if (m_isShutdown) return;
        m_isShutdown = true;
        m_isQueueClosed = true;
        m_pendingEvents.clear();
    }
    CancelOwnerTask();
    CancelSessionTask();
    if (m_adapter) {
        try {
            // Called after the lock is released: EnqueueNativeEvent takes the same non-recursive
            // mutex, so an adapter that posts an event from inside this call would otherwise block
            // itself.
            m_adapter->Shutdown();
        } catch (const std::exception& e) {
            Warn(std::string("AdapterShutdownException error=") + e.what());
        }
    }
    Info("Shutdown");
}
