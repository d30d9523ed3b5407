/*
 * Produces pseudo-random numbers from a four-word xorshift state and shapes them into ranges and
 * points. Every draw goes through NextUInt, so a seed and the same order of calls repeat the same
 * results. The static Random functions share one generator, so each caller shifts the sequence for
 * the others.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

void RandomGenerator::InitState(int32_t seed) {
    // Spread the seed over the four words with a multiplicative step so nearby seeds diverge at once.
    uint32_t x = static_cast<uint32_t>(seed);
    for (uint32_t& w : s_) {
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
        w = x;
    }
    // An all-zero state would yield zero forever, since xorshift only shifts and xors.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

float RandomGenerator::value() {
    // 23 bits fit a float exactly, and dividing by the largest value makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * value();
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
    // Returns without a draw, so the sequence does not advance; it also keeps a zero span out of
    // the modulo.
    if (min == max) return min;
    int64_t span = static_cast<int64_t>(max) - min;
    if (span > 0)
        return static_cast<int32_t>(min + static_cast<int64_t>(NextUInt() % static_cast<uint64_t>(span)));
    // Reversed bounds count down from min, with max still excluded: Range(5, 2) has span -3 and
    // gives 5, 4 or 3.
    return static_cast<int32_t>(min - static_cast<int64_t>(NextUInt() % static_cast<uint64_t>(-span)));
}

int32_t RandomGenerator::RangeInclusive(int32_t min, int32_t max) {
    if (min > max) std::swap(min, max);
    // 64 bits hold even the full int32 span of 2^32. For 1 to 6 the span is 6, so the offset is 0
    // to 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int32_t>(min + static_cast<int64_t>(NextUInt() % span));
}

Vector2 RandomGenerator::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 RandomGenerator::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Max keeps rounding from passing a negative number to sqrt when z is near -1 or 1.
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 RandomGenerator::insideUnitSphere() {
    // Volume grows with the cube of the radius, hence the cube root.
    return onUnitSphere() * std::cbrt(value());
}

RandomGenerator& Random::generator() {
    if (Runtime* rt = Runtime::Current()) return rt->random();
    // Used only while no runtime is current; its state is separate, so seeding it does not affect
    // a runtime's generator.
    static RandomGenerator fallback(0);
    return fallback;
}

void Random::InitState(int32_t seed) {
    generator().InitState(seed);
}
float Random::value() {
    return generator().value();
}
float Random::Range(float min, float max) {
    return generator().Range(min, max);
}
int32_t Random::Range(int32_t min, int32_t max) {
    return generator().Range(min, max);
}
int32_t Random::RangeInclusive(int32_t min, int32_t max) {
    return generator().RangeInclusive(min, max);
}
Vector2 Random::insideUnitCircle() {
    return generator().insideUnitCircle();
}
Vector3 Random::insideUnitSphere() {
    return generator().insideUnitSphere();
}
Vector3 Random::onUnitSphere() {
    return generator().onUnitSphere();
}

}  // namespace engine
