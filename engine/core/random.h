#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// The engine's seedable random source.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);
    ~Random();
    void seed(std::uint64_t seed);
    // A seed drawn from the system's entropy, different at each call.
    static std::uint64_t freshSeed();
    // Integer in [lo, hi): lower bound inclusive, upper exclusive; lo when hi <= lo.
    int range(int lo, int hi);
    // Float in [lo, hi].
    float rangeFloat(float lo, float hi);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
