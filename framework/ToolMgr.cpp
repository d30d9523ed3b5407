#include "framework/ToolMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/FormatUtil.h"
#include "publisher/services/KVRateMgr.h"

int32_t ToolMgr::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int64_t> pick(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(pick(rng_));
}

int32_t ToolMgr::RangeWithMax(int32_t min, int32_t max) {
    if (max < min) return min;
    std::uniform_int_distribution<int64_t> pick(min, max);
    return static_cast<int32_t>(pick(rng_));
}

bool ToolMgr::RangeTrueOrFalse() {
    std::uniform_real_distribution<float> pick(0.0f, 1.0f);
    return pick(rng_) >= 0.5f;
}

int32_t ToolMgr::RandomRange(const std::vector<int32_t>& list) {
    if (list.empty()) {
        engine::Log::Error("getrandom list is null");
        return 0;
    }
    if (list.size() == 1) return list[0];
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
    return a + static_cast<int64_t>(static_cast<double>(b - a) * t);
}

int32_t ToolMgr::Lerp(int32_t a, int32_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + static_cast<int32_t>(static_cast<double>(b - a) * t);
}
