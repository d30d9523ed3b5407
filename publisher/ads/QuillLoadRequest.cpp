/*
 * Builds the two text forms of a load request, its id and its one-line description for logs.
 */
#include "publisher/ads/QuillLoadRequest.h"

// Cycle 3, round 1, ordinal 2 and generation 17 give "c3-r1-n2-g17"; the letters keep neighbouring
// numbers from running together.
std::string QuillLoadRequest::MakeRequestId(int64_t cycleId, int32_t roundId, int32_t issueOrdinal,
                                            int64_t generation) {
    // Appended piece by piece: `"c" + std::to_string(...)` trips GCC 12's false -Wrestrict in release.
    std::string id = "c";
    id += std::to_string(cycleId);
    id += "-r";
    id += std::to_string(roundId);
    id += "-n";
    id += std::to_string(issueOrdinal);
    id += "-g";
    id += std::to_string(generation);
    return id;
}

std::string QuillLoadRequest::ToString() const {
    return "req=" + requestId + ",gen=" + std::to_string(generation) + ",unit=" + unitId +
           ",reason=" + EnumName(reason) + ",#" + std::to_string(issueOrdinal);
}
