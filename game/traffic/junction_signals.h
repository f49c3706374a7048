#pragma once
#include <vector>

#include "game/traffic/lane_map.h"

namespace traffic {

enum class Light { Green, Amber, Red };

// The cycles of the traffic lights: at each junction with lights, the roads along X and the
// roads along Z take turns (green, amber, a moment of red both ways). Junctions start at
// different points of the cycle, so that a street does not turn green all at once.
class JunctionSignals {
public:
    static constexpr float kGreen = 14.f;
    static constexpr float kAmber = 3.f;
    static constexpr float kAllRed = 2.f;
    static constexpr float kCycle = 2.f * (kGreen + kAmber + kAllRed);
    // Pedestrians set off only early in their green, so they are across before it ends.
    static constexpr float kWalkStart = 4.f;

    JunctionSignals() = default;
    JunctionSignals(const LaneMap& map, unsigned seed);

    // The light a lane arriving at a junction shows at game time `t` (green where there are none).
    Light lightFor(const LaneMap& map, int lane, double t) const;
    // The light of traffic moving along X (alongX) or along Z at junction `junction`.
    Light light(int junction, bool alongX, double t) const;
    // May a pedestrian step onto the crossing over an arm that runs along X (alongX) or Z?
    // They walk beside the traffic that has green, across the arms of the other road.
    bool walkMayStart(int junction, bool armAlongX, double t) const;

private:
    std::vector<float> offset_;  // seconds into the cycle at time 0; negative: no lights
};

}  // namespace traffic
