/*
 * Produces repeatable pseudo-random numbers: Seed expands one 32-bit value into four state words,
 * NextU32 steps that state, and the floats, integers and vectors are built on its output.
 */
#include "platform/engine/Random.h"

namespace zv {

static uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

void Random::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (uint32_t& v : s) v = SplitMix(x);
    // The update in NextU32 is made of shifts, rotations and xors, so an all-zero state would stay
    // zero forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// Dropping 8 bits leaves 24, which a float holds exactly: 0xFFFFFFFF gives 16777215 / 16777215 =
// 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(NextU32() % span);
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        // Braces fix the draws to left-to-right order, so a seed gives the same point under any
        // compiler.
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        // Very short vectors are drawn again, as dividing by a near-zero length is unreliable.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace zv
