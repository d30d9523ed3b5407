/*
 * Puts small number helpers in front of the engine's random generator, and passes the rate prompt
 * and time text on to their own classes.
 */
#include "framework/ToolMgr.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/FormatUtil.h"
#include "publisher/services/KVRateMgr.h"

int32_t ToolMgr::Range(int32_t min, int32_t max) {
    return engine::Random::Range(min, max);
}

int32_t ToolMgr::RangeWithMax(int32_t min, int32_t max) {
    // The exclusive range with max + 1 as its bound; the largest int has no successor.
    if (max == std::numeric_limits<int32_t>::max()) return engine::Random::RangeInclusive(min, max);
    // `RangeWithMax(1, 3)` becomes `Range(1, 4)` and so gives 1, 2 or 3.
    return engine::Random::Range(min, max + 1);
}

bool ToolMgr::RangeTrueOrFalse() {
    return engine::Random::value() >= 0.5f;
}

int32_t ToolMgr::RandomRange(const std::vector<int32_t>& list) {
    if (list.empty()) {
        engine::Log::Error("getrandom list is null");
        return 0;
    }
    if (list.size() == 1) return list[0];
    // Entries after the second are ignored: {2, 5, 9} draws from 2 to 5.
    return RangeWithMax(list[0], list[1]);
}

void ToolMgr::ShowRate() {
    KVRateMgr::ShowRate();
}

std::string ToolMgr::GetTimeDesc(float seconds, bool showZero) {
    return TK::Util::FormatUtil::ToTimeFormat(seconds, showZero);
}

int64_t ToolMgr::Lerp(int64_t a, int64_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The cast drops the fraction towards zero, so the result leans towards `a`: from 10 to 0 at
    // 0.25 the step is -2.5, cut to -2, giving 8.
    return a + static_cast<int64_t>(static_cast<double>(b - a) * t);
}

int32_t ToolMgr::Lerp(int32_t a, int32_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + static_cast<int32_t>(static_cast<double>(b - a) * t);
}
