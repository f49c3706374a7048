/*
 * Car-following by the Intelligent Driver Model: a pull toward the wanted speed less a push from
 * the gap ahead, with stopping-distance helpers using the same comfortable braking.
 */
#include "game/traffic/car_planner.h"

#include <algorithm>
#include <cmath>

namespace traffic {

float CarPlanner::acceleration(float speed, float wantedSpeed, const Ahead& ahead) const {
    const Tuning& t = tuning_;
    const float v0 = std::max(wantedSpeed, 0.1f);
    const float free = 1.f - std::pow(std::max(speed, 0.f) / v0, 4.f);
    float interaction = 0.f;
    if (ahead.blocked) {
        const float closing = speed - ahead.speed;
        // The gap it wants: at 10 m/s toward a standing car, 2 + 12 + 23.6 = 37.6 m.
        const float wanted =
            t.minimumGap +
            std::max(0.f, speed * t.headway +
                              speed * closing / (2.f * std::sqrt(t.maxAcceleration * t.comfortBraking)));
        // Keeps the division finite when bumpers touch or overlap.
        const float gap = std::max(ahead.gap, 0.05f);
        interaction = (wanted / gap) * (wanted / gap);
    }
    return std::clamp(t.maxAcceleration * (free - interaction), -t.hardBraking, t.maxAcceleration);
}

CarPlanner::Ahead CarPlanner::nearer(const Ahead& a, const Ahead& b) {
    if (!a.blocked) return b;
    if (!b.blocked) return a;
    return a.gap <= b.gap ? a : b;
}

bool CarPlanner::canStop(float speed, float distance) const {
    // From 10 m/s, 100 <= 5 * distance: it needs 20 m.
    return speed * speed <= 2.f * tuning_.comfortBraking * std::max(distance, 0.f);
}

float CarPlanner::speedBefore(float later, float distance) const {
    return std::sqrt(later * later + 2.f * tuning_.comfortBraking * std::max(distance, 0.f));
}

}  // namespace traffic
