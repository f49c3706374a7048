/*
 * Turns a 64-bit seed into a repeatable stream of numbers. seed() mixes the seed into one word of
 * state, and range() and rangeFloat() draw from it, so the order of calls decides the results; an
 * empty range draws nothing.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {

// splitmix64 seeding a xorshift64* stream: small, fast and the same on every platform.
struct Random::State {
    std::uint64_t s = 1;
    std::uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ULL;
    }
};

Random::Random(std::uint64_t seed) : state_(std::make_unique<State>()) { this->seed(seed); }
Random::~Random() = default;

void Random::seed(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Zero would stay zero through the shifts and xors in next(), so the state must not be 0.
    state_->s = z ? z : 1;
}

std::uint64_t Random::freshSeed() {
    std::random_device entropy;
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(state_->next() % span));
}

float Random::rangeFloat(float lo, float hi) {
    // The top 53 bits give a double in [0, 1); narrowing it to float can round up to 1, so hi is
    // reachable.
    const double unit = static_cast<double>(state_->next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + static_cast<float>(unit) * (hi - lo);
}

}  // namespace engine
