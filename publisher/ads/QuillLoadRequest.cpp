#include "publisher/ads/QuillLoadRequest.h"

std::string QuillLoadRequest::MakeRequestId(int64_t cycleId, int32_t roundId, int32_t issueOrdinal,
                                            int64_t generation) {
    return "c" + std::to_string(cycleId) + "-r" + std::to_string(roundId) + "-n" +
           std::to_string(issueOrdinal) + "-g" + std::to_string(generation);
}

std::string QuillLoadRequest::ToString() const {
    return "req=" + requestId + ",gen=" + std::to_string(generation) + ",unit=" + unitId +
           ",reason=" + EnumName(reason) + ",#" + std::to_string(issueOrdinal);
}
