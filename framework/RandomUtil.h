#pragma once
// The random source of the list and dictionary helpers: one generator with its default seed, made on first
// use. Nothing in the game depends on its sequence.
#include <cstdint>

#include "engine/core/Random.h"

namespace TK::Util {

class RandomUtil {
public:
    static engine::RandomGenerator& Rng() {
        static engine::RandomGenerator rng;
        return rng;
    }
    // A uniform integer from min up to max, max excluded.
    static int32_t Range(int32_t min, int32_t max) { return Rng().Range(min, max); }
};

}  // namespace TK::Util
