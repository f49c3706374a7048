#include "game/traffic/junction_signals.h"

#include <cmath>

namespace traffic {

JunctionSignals::JunctionSignals(const LaneMap& map, unsigned seed) {
    for (std::size_t j = 0; j < map.junctions().size(); ++j) {
        if (!map.junctions()[j].lights) {
            offset_.push_back(-1.f);
            continue;
        }
        // A cheap integer hash of the seed and the junction: the same on every platform.
        unsigned h = seed * 2654435761u + static_cast<unsigned>(j) * 40503u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        offset_.push_back(static_cast<float>(h % 1000u) / 1000.f * kCycle);
    }
}

Light JunctionSignals::light(int junction, bool alongX, double t) const {
    if (junction < 0 || static_cast<std::size_t>(junction) >= offset_.size()) return Light::Green;
    const float offset = offset_[static_cast<std::size_t>(junction)];
    if (offset < 0.f) return Light::Green;
    float phase = static_cast<float>(std::fmod(t + offset, static_cast<double>(kCycle)));
    const float half = 0.5f * kCycle;
    // The first half of the cycle is X's, the second Z's.
    if (!alongX) phase = std::fmod(phase + half, kCycle);
    if (phase < kGreen) return Light::Green;
    if (phase < kGreen + kAmber) return Light::Amber;
    return Light::Red;
}

Light JunctionSignals::lightFor(const LaneMap& map, int lane, double t) const {
    const LaneMap::Lane& l = map.lane(lane);
    return light(l.toJunction, std::fabs(l.dir.x) > std::fabs(l.dir.y), t);
}

bool JunctionSignals::walkMayStart(int junction, bool armAlongX, double t) const {
    if (junction < 0 || static_cast<std::size_t>(junction) >= offset_.size()) return false;
    const float offset = offset_[static_cast<std::size_t>(junction)];
    if (offset < 0.f) return false;
    // Crossing an arm along X means walking along Z, beside the Z traffic.
    const bool walkAlongX = !armAlongX;
    float phase = static_cast<float>(std::fmod(t + offset, static_cast<double>(kCycle)));
    if (!walkAlongX) phase = std::fmod(phase + 0.5f * kCycle, kCycle);
    return phase < kWalkStart;
}

}  // namespace traffic
