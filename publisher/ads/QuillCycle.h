#pragma once
// One selection run of a tiered format over its plan, ending with a shown advert: its rounds, the units it
// tried, the success chain of upgrades, the tokens that failed to show, and its single load in flight. The
// record holds state only; the coordinator makes every decision.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "publisher/ads/QuillAdPlan.h"

class QuillLoadRequest;

enum class QuillCycleState : int32_t { Preparing = 0, Prepared = 1, Closed = 2 };

enum class QuillIssueReason : int32_t {
    HistoryStart = 0,
    DefaultStart = 1,
    Fallback = 2,
    DefaultRetry = 3,
    Upgrade = 4
};

enum class QuillStopReason : int32_t {
    None = 0,
    BudgetExhausted = 1,
    NoUpgradeTarget = 2,
    UpgradeAlreadyRequested = 3,
    UpgradeFailed = 4,
    NoImprovement = 5,
    InvalidPrice = 6,
    ShowRequested = 7,
};

std::string EnumName(QuillCycleState state);
std::string EnumName(QuillIssueReason reason);
std::string EnumName(QuillStopReason reason);
// The developer log's words for a reason; a value outside the table narrates as its number's name.
std::string Narrate(QuillIssueReason reason);
std::string Narrate(QuillStopReason reason);

class QuillRound {
public:
    explicit QuillRound(int32_t id) : m_id(id) {}
    int32_t Id() const { return m_id; }
    std::set<std::string>& ProcessedUnits() { return m_processedUnits; }
    const std::set<std::string>& ProcessedUnits() const { return m_processedUnits; }

private:
    int32_t m_id;
    std::set<std::string> m_processedUnits;
};

class QuillCycle {
public:
    QuillCycle(int64_t id, QuillAdPlanPtr plan, double advanceAfter)
        : m_id(id), m_plan(std::move(plan)), m_advanceAfter(advanceAfter) {}

    int64_t Id() const { return m_id; }
    const QuillAdPlanPtr& Plan() const { return m_plan; }
    double AdvanceAfter() const { return m_advanceAfter; }
    int32_t IssuedRequestCount() const { return m_issuedRequestCount; }
    void SetIssuedRequestCount(int32_t count) { m_issuedRequestCount = count; }
    int32_t BudgetRemaining() const;

    bool IsRecoveryOnly() const { return m_isRecoveryOnly; }
    void SetIsRecoveryOnly(bool v) { m_isRecoveryOnly = v; }
    bool IsWaitingForDefault() const { return m_isWaitingForDefault; }
    void SetIsWaitingForDefault(bool v) { m_isWaitingForDefault = v; }
    QuillCycleState State() const { return m_state; }
    void SetState(QuillCycleState s) { m_state = s; }
    QuillStopReason LastStopReason() const { return m_lastStopReason; }
    void SetLastStopReason(QuillStopReason r) { m_lastStopReason = r; }
    // The load in flight, held weakly: the coordinator's tables own requests, and a request refers back to
    // its cycle.
    std::shared_ptr<QuillLoadRequest> ActiveLoad() const { return m_activeLoad.lock(); }
    void SetActiveLoad(const std::shared_ptr<QuillLoadRequest>& load) { m_activeLoad = load; }

    std::set<std::string>& SelectionVisitedUnits() { return m_selectionVisitedUnits; }
    const std::set<std::string>& SelectionVisitedUnits() const { return m_selectionVisitedUnits; }
    std::map<std::string, std::string>& PredecessorOf() { return m_predecessorOf; }
    const std::map<std::string, std::string>& PredecessorOf() const { return m_predecessorOf; }
    std::set<std::string>& FailedTokens() { return m_failedTokens; }
    const std::set<std::string>& FailedTokens() const { return m_failedTokens; }
    const std::shared_ptr<QuillRound>& CurrentRound() const { return m_currentRound; }

    std::shared_ptr<QuillRound> BeginRound();
    int32_t CommitIssue() { return ++m_issuedRequestCount; }
    std::string ToString() const;

private:
    int64_t m_id;
    QuillAdPlanPtr m_plan;
    double m_advanceAfter;
    std::set<std::string> m_selectionVisitedUnits;
    std::map<std::string, std::string> m_predecessorOf;
    std::set<std::string> m_failedTokens;
    int32_t m_issuedRequestCount = 0;
    bool m_isRecoveryOnly = false;
    bool m_isWaitingForDefault = false;
    QuillCycleState m_state = QuillCycleState::Preparing;
    QuillStopReason m_lastStopReason = QuillStopReason::None;
    std::shared_ptr<QuillRound> m_currentRound;
    int32_t m_roundCounter = 0;
    std::weak_ptr<QuillLoadRequest> m_activeLoad;
};
