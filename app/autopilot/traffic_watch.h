#pragma once
#include <glm/vec2.hpp>
#include <vector>

namespace traffic {
class TrafficSim;
}

namespace app {

// The bot's eye on the traffic: how fast the bus may go so that it stops behind the nearest
// car on the way it is about to drive, whether that car is moving, waiting at a red light or
// standing. A driver behind the bus need not be waited for; a car coming the other way only
// when it is close, and none for ever: after a long wait the bus goes on, as a player would.
class TrafficWatch {
public:
    struct Bus {
        glm::vec2 position{0.f};  // centre of its footprint
        glm::vec2 heading{0.f, 1.f};
        float halfLength = 6.f;
        float halfWidth = 1.3f;
        float speed = 0.f;
    };
    static constexpr float kStandOff = 3.f;       // m left to the car ahead when stopped
    static constexpr float kBraking = 2.5f;       // m/s² planned
    static constexpr float kOncomingNear = 5.f;   // m: a car head-on is waited for only this close
    static constexpr double kLongestWait = 45.0;  // s held by traffic before going on regardless
    static constexpr float kDeadlock = 3.f;       // s a car ahead has itself waited for the bus
    static constexpr double kPushOn = 4.0;        // s it then ignores the traffic
    static constexpr double kParked = 6.0;        // s a car has stood ahead before it is pulled round
    static constexpr float kOtherLane = 7.f;      // m to the left
    static constexpr float kPassSpeed = 5.f;      // m/s out there

    // The speed the bus may have now, or a negative value when the way is clear. `path` is the
    // way ahead from the bus, `now` game seconds.
    float speedLimit(const traffic::TrafficSim& sim, const Bus& bus, const std::vector<glm::vec2>& path,
                     double now);
    // Metres to the left the bus should drive now: the other lane while it pulls round a car that
    // stands in its lane (knocked aside, broken down), and only where that lane is free; else 0.
    // `routeLeft` is how far the bus still has to go.
    float shift(const traffic::TrafficSim& sim, const Bus& bus, float routeLeft, double now);

    // A path moved `metres` to its left.
    static std::vector<glm::vec2> shifted(const std::vector<glm::vec2>& path, float metres);

private:
    bool otherLaneFree(const traffic::TrafficSim& sim, const Bus& bus, float beyond) const;

    int standingId_ = 0;  // the car the bus is held behind, and since when
    double standingSince_ = -1.0;
    float standingGap_ = 0.f;
    glm::vec2 passFrom_{0.f};  // pulling round: where it began, and how far it goes
    float passLength_ = 0.f;
    double heldSince_ = -1.0;
    double pushUntil_ = -1.0;
};

}  // namespace app
