#pragma once
// Seeded pseudo-random numbers (xorshift128). `Random` is the runtime's shared generator; `RandomGenerator`
// is an independent one for code that keeps its own sequence.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(int32_t seed = 0) { InitState(seed); }
    void InitState(int32_t seed);

    uint32_t NextUInt();
    // [0, 1], both ends included.
    float value();
    // [min, max], both ends included (either order).
    float Range(float min, float max);
    // [min, max): max excluded; min when the range is empty; (max, min] when min > max.
    int32_t Range(int32_t min, int32_t max);
    // [min, max], both ends included (either order).
    int32_t RangeInclusive(int32_t min, int32_t max);

    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();

    struct State {
        uint32_t s0, s1, s2, s3;
    };
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void SetState(State st) {
        s_[0] = st.s0;
        s_[1] = st.s1;
        s_[2] = st.s2;
        s_[3] = st.s3;
    }

private:
    uint32_t s_[4] = {};
};

class Random {
public:
    static void InitState(int32_t seed);
    static float value();
    static float Range(float min, float max);
    static int32_t Range(int32_t min, int32_t max);
    static int32_t RangeInclusive(int32_t min, int32_t max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // The generator behind the static calls (the current runtime's, or a process-wide one without runtime).
    static RandomGenerator& generator();
};

}  // namespace engine
