#pragma once
// Miscellaneous tools: the inclusive random integer of the coin burst and the spin wheel, the store-review
// prompt, countdown text and a few number helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Singleton.h"

class ToolMgr : public Singleton<ToolMgr> {
public:
    // Draws come from the engine's shared generator (engine::Random), so a seeded runtime replays them.
    // A uniform integer from min to max, both included.
    int32_t RangeWithMax(int32_t min, int32_t max);
    // A uniform integer from min up to max, max excluded (engine::Random::Range).
    int32_t Range(int32_t min, int32_t max);
    bool RangeTrueOrFalse();
    // Error "getrandom list is null" and 0 for an empty list; the only value of one; else first..second.
    int32_t RandomRange(const std::vector<int32_t>& list);
    // Opens the platform's store-review prompt.
    void ShowRate();
    std::string GetTimeDesc(float seconds, bool showZero);
    static int64_t Lerp(int64_t a, int64_t b, float t);
    static int32_t Lerp(int32_t a, int32_t b, float t);
};
