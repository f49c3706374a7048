/*
 * Maps linear progress to eased progress through one switch in evaluateEase(), which clamps t
 * first so that the helpers work on 0..1. Most families are written once as an in-ease, and the
 * out and in-out forms are derived by mirroring it. Elastic, back and bounce have formulas of
 * their own, since they overshoot or rebound. Everything here is a pure function without shared
 * state.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of the same steepness. As n equals d * d, each one reaches exactly 1 where it
// meets the next: at t = 2 / d the second gives 0.25 + 0.75. Changing n or d alone opens gaps
// between them.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The quarter-period shift s puts the sine at -1 when t = 1, so the negated product ends on 1. At
// t = 0 the formula leaves about -0.0005, hence the explicit end values.
float inElastic(float t, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float s = period / 4.f;
    return -std::exp2(10.f * (t - 1.f)) * std::sin((t - 1.f - s) * 2.f * kPi / period);
}

// At t = 0 the shifted sine is -1 and cancels the + 1; at t = 1 a remainder of about 0.0005 is cut
// off by the early return.
float outElastic(float t, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float s = period / 4.f;
    return std::exp2(-10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float inOutElastic(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float period = kElasticPeriod * 1.5f;
    const float s = period / 4.f;
    // u runs from -1 to 1. At u = 0 the wave is -1, so both branches give 0.5 and the halves join.
    const float u = 2.f * t - 1.f;
    const float wave = std::sin((u - s) * 2.f * kPi / period);
    if (u < 0.f) return -0.5f * std::exp2(10.f * u) * wave;
    return 0.5f * std::exp2(-10.f * u) * wave + 1.f;
}

// Dips below 0 before rising: with s = kBack the lowest value is about -0.1, near t = 0.42.
float inBack(float t, float s) { return t * t * ((s + 1.f) * t - s); }
// Equals 1 - inBack(1 - t, s), so it peaks at about 1.1 before settling on 1.
float outBack(float t, float s) {
    const float u = t - 1.f;
    return u * u * ((s + 1.f) * u + s) + 1.f;
}
float inOutBack(float t) {
    // Each half is scaled by 0.5, which would halve the overshoot too; the larger s brings it back
    // to about 0.1.
    const float s = kBack * 1.525f;
    if (t < 0.5f) return 0.5f * inBack(2.f * t, s);
    return 0.5f * outBack(2.f * t - 1.f, s) + 0.5f;
}

// Symmetric in-out built from an in-ease.
template <class In>
float inOut(float t, In in) {
    // The second half is the first turned about the midpoint. For a quadratic, t = 0.25 gives
    // 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return 0.5f * in(2.f * t);
    return 1.f - 0.5f * in(2.f - 2.f * t);
}
// Out-ease built from an in-ease.
template <class In>
float out(float t, In in) {
    // With a cubic, t = 0.5 gives 1 - 0.125 = 0.875.
    return 1.f - in(1.f - t);
}

float powIn(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The power is still about 0.001 at t = 0, so zero is returned explicitly.
float inExpo(float t) { return t <= 0.f ? 0.f : std::exp2(10.f * (t - 1.f)); }
float inCirc(float t) { return 1.f - std::sqrt(std::max(0.f, 1.f - t * t)); }
float inSine(float t) { return 1.f - std::cos(t * kPi / 2.f); }

// Indexed by the numeric value of Ease, so the order must match the enum. Too few entries would
// still compile and leave null pointers at the end.
constexpr std::array<const char*, kEaseCount> kNames{
    "in-quad",     "out-quad",       "in-out-quad",  "in-cubic", "out-cubic",   "in-out-cubic",
    "in-quart",    "out-quart",      "in-out-quart", "in-quint", "out-quint",   "in-out-quint",
    "in-sine",     "out-sine",       "in-out-sine",  "in-expo",  "out-expo",    "in-out-expo",
    "in-circ",     "out-circ",       "in-out-circ",  "linear",   "spring",      "in-bounce",
    "out-bounce",  "in-out-bounce",  "in-back",      "out-back", "in-out-back", "in-elastic",
    "out-elastic", "in-out-elastic", "punch"};

}  // namespace

Ease easeFromIndex(int index) {
    if (index < 0 || index >= kEaseCount) return Ease::Linear;
    return static_cast<Ease>(index);
}

const char* easeName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : "linear";
}

float springEase(float t) {
    // A t above 1 would make u negative, and a negative base with the exponent 2.2 gives NaN.
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1.f - t;
    // At t = 1, u is 0, which removes the sine term and the outer gain and leaves exactly 1.
    // Halfway the result is already about 1.05, past the target.
    return (std::sin(kPi * t * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1.f + 1.2f * u);
}

float punchEase(float t) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    // The sine is back at zero every 0.3 of progress while the factor halves every 0.1, so the
    // first swing, at t = 0.075, reaches about 0.59.
    return std::exp2(-10.f * t) * std::sin(t * 2.f * kPi / kElasticPeriod);
}

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return powIn(x, 4); };
    auto quint = [](float x) { return powIn(x, 5); };
    switch (ease) {
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return out(t, quad);
        case Ease::InOutQuad:
            return inOut(t, quad);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return out(t, cubic);
        case Ease::InOutCubic:
            return inOut(t, cubic);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return out(t, quart);
        case Ease::InOutQuart:
            return inOut(t, quart);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return out(t, quint);
        case Ease::InOutQuint:
            return inOut(t, quint);
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(kPi * t));
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            // The bare power is enough here: its argument would be 0 only at the two ends, which
            // have already returned.
            return inOut(t, [](float x) { return std::exp2(10.f * (x - 1.f)); });
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(t, inCirc);
        case Ease::InOutCirc:
            return inOut(t, inCirc);
        case Ease::Linear:
            return t;
        case Ease::Spring:
            return springEase(t);
        case Ease::InBounce:
            return 1.f - outBounce(1.f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.f - outBounce(1.f - 2.f * t));
            return 0.5f * (1.f + outBounce(2.f * t - 1.f));
        case Ease::InBack:
            return inBack(t, kBack);
        case Ease::OutBack:
            return outBack(t, kBack);
        case Ease::InOutBack:
            return inOutBack(t);
        case Ease::InElastic:
            return inElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return outElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            return inOutElastic(t);
        case Ease::Punch:
            return punchEase(t);
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

}  // namespace engine
