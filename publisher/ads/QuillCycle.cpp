/*
 * Turns the state and reason enums of a selection cycle into text and holds the few cycle methods
 * that do more than read or set a field. EnumName gives the English names used in log lines, while
 * Narrate gives the developer wording and falls back on EnumName. BeginRound installs a newly
 * numbered round, but the request count behind BudgetRemaining and ToString belongs to the cycle
 * and runs on across rounds.
 */
#include "publisher/ads/QuillCycle.h"

#include "publisher/ads/CsMaxPolicy.h"

std::string EnumName(QuillCycleState state) {
    switch (state) {
        case QuillCycleState::Preparing:
            return "Preparing";
        case QuillCycleState::Prepared:
            return "Prepared";
        case QuillCycleState::Closed:
            return "Closed";
    }
    // Reached only by a value cast in from outside the enumerators, which then prints as its
    // number: 9 gives "9". With no default label, compilers that check enum switches can point out
    // an enumerator added without a name.
    return std::to_string(static_cast<int32_t>(state));
}

std::string EnumName(QuillIssueReason reason) {
    switch (reason) {
        case QuillIssueReason::HistoryStart:
            return "HistoryStart";
        case QuillIssueReason::DefaultStart:
            return "DefaultStart";
        case QuillIssueReason::Fallback:
            return "Fallback";
        case QuillIssueReason::DefaultRetry:
            return "DefaultRetry";
        case QuillIssueReason::Upgrade:
            return "Upgrade";
    }
    return std::to_string(static_cast<int32_t>(reason));
}

std::string EnumName(QuillStopReason reason) {
    switch (reason) {
        case QuillStopReason::None:
            return "None";
        case QuillStopReason::BudgetExhausted:
            return "BudgetExhausted";
        case QuillStopReason::NoUpgradeTarget:
            return "NoUpgradeTarget";
        case QuillStopReason::UpgradeAlreadyRequested:
            return "UpgradeAlreadyRequested";
        case QuillStopReason::UpgradeFailed:
            return "UpgradeFailed";
        case QuillStopReason::NoImprovement:
            return "NoImprovement";
        case QuillStopReason::InvalidPrice:
            return "InvalidPrice";
        case QuillStopReason::ShowRequested:
            return "ShowRequested";
    }
    return std::to_string(static_cast<int32_t>(reason));
}

std::string Narrate(QuillIssueReason reason) {
    switch (reason) {
        case QuillIssueReason::HistoryStart:
            return "历史起点";
        case QuillIssueReason::DefaultStart:
            return "默认起点";
        case QuillIssueReason::Fallback:
            return "起点失败回默认";
        case QuillIssueReason::DefaultRetry:
            return "默认重试";
        case QuillIssueReason::Upgrade:
            return "升档";
    }
    return EnumName(reason);
}

std::string Narrate(QuillStopReason reason) {
    switch (reason) {
        case QuillStopReason::None:
            return "—";
        case QuillStopReason::BudgetExhausted:
            // The 3 is plain text and does not follow CsMaxPolicy::SELECTION_BUDGET, so a change
            // of the budget has to be carried over here and into the retry line of
            // DefaultRecovery.
            return "3次选优预算用完";
        case QuillStopReason::NoUpgradeTarget:
            return "没有阈值更高可升的档位";
        case QuillStopReason::UpgradeAlreadyRequested:
            return "目标档本周期已请求过";
        case QuillStopReason::UpgradeFailed:
            return "升档加载失败";
        case QuillStopReason::NoImprovement:
            return "升档价格没有提高";
        case QuillStopReason::InvalidPrice:
            return "价格未知，不再升档";
        case QuillStopReason::ShowRequested:
            return "开始展示，冻结选优";
    }
    return EnumName(reason);
}

int32_t QuillCycle::BudgetRemaining() const {
    return CsMaxPolicy::BudgetRemaining(m_issuedRequestCount);
}

// The counter is raised first, so the rounds of a cycle are numbered 1, 2, 3. The new round starts
// with an empty set of processed units; a routine that still holds the previous round keeps it
// alive through its own shared pointer.
std::shared_ptr<QuillRound> QuillCycle::BeginRound() {
    m_currentRound = std::make_shared<QuillRound>(++m_roundCounter);
    return m_currentRound;
}

std::string QuillCycle::ToString() const {
    return "cycle=" + std::to_string(m_id) + ",state=" + EnumName(m_state) +
           ",issued=" + std::to_string(m_issuedRequestCount);
}
