/*
 * Keeps the state of one load as public fields with defaults, plus two text helpers. MakeRequestId
 * is static and stores nothing, so the creator must assign requestId itself.
 */
#pragma once
// One load request of a tiered format towards the native side, from registration until it settles.
#include <cstdint>
#include <memory>
#include <string>

#include "publisher/ads/QuillCycle.h"

// A forward declaration is enough, since the request holds its candidate only through a
// shared_ptr.
class QuillCandidate;

class QuillLoadRequest {
public:
    static constexpr double DEADLINE_SECONDS = 600.0;

    int64_t generation = 0;
    std::string requestId;
    std::string unitId;
    int32_t planIndex = 0;
    // Shared ownership: the cycle lives at least as long as a request that points to it.
    std::shared_ptr<QuillCycle> cycle;
    int64_t cycleId = 0;
    int32_t roundId = 0;
    int32_t issueOrdinal = 0;
    QuillIssueReason reason = QuillIssueReason::DefaultStart;
    double issuedAt = 0.0;
    double deadline = 0.0;
    bool isSettled = false;
    bool isRetired = false;
    bool isTimedOut = false;
    std::shared_ptr<QuillCandidate> candidate;

    // "c{cycle}-r{round}-n{ordinal}-g{generation}".
    static std::string MakeRequestId(int64_t cycleId, int32_t roundId, int32_t issueOrdinal,
                                     int64_t generation);
    std::string ToString() const;
};
