#pragma once
#include <algorithm>
#include <glm/vec2.hpp>
#include <vector>

namespace app {

// Ground-plane pose of a vehicle: x/z position, heading in radians (0 faces +z, positive turns
// toward +x, the vehicle's right), signed forward speed in m/s.
struct VehicleState {
    glm::vec2 position{0.f};
    float heading = 0.f;
    float speed = 0.f;
};

struct DriveCommand {
    float throttle = 0.f;  // -1..1
    float steer = 0.f;     // -1 left .. 1 right
    float brake = 0.f;     // 0..1
};

// Drives a vehicle along a polyline and brings it to rest at its end, as a careful driver would:
// pure-pursuit steering, slower into corners, a gentle stop on the last point.
class PathFollower {
public:
    struct Tuning {
        float cruiseSpeed = 11.f;          // m/s on straights
        float cornerSpeed = 3.f;           // m/s: the slowest it takes any bend
        float lateralAcceleration = 1.1f;  // m/s² allowed in bends
        float approachSpeed = 2.5f;        // m/s over the last metres
        float deceleration = 2.5f;         // m/s² planned for stopping
        float wheelBase = 5.5f;            // m
        float maxSteerDegrees = 35.f;
        float minLookAhead = 4.f;        // m
        float lookAheadPerSpeed = 0.6f;  // extra metres per m/s
        float stopRadius = 0.6f;         // m from the end counts as there
        float finalStretch = 30.f;       // m before the stop driven at no more than finalSpeed
        float finalSpeed = 4.f;          // m/s
    };

    PathFollower() = default;
    explicit PathFollower(Tuning tuning) : tuning_(tuning) {}

    // The vehicle stops `stopShort` metres before the last point: the points beyond the stop
    // only give the steering a line to settle on, so it stops lined up with the last segment.
    void setPath(const std::vector<glm::vec2>& points, float stopShort = 0.f);
    const std::vector<glm::vec2>& path() const { return points_; }
    bool hasPath() const { return points_.size() >= 2; }
    // The vehicle's geometry, for the steering law.
    void setVehicle(float wheelBase, float maxSteerDegrees) {
        tuning_.wheelBase = wheelBase;
        tuning_.maxSteerDegrees = maxSteerDegrees;
        tuning_.minLookAhead = std::max(4.f, 0.7f * wheelBase);
    }

    DriveCommand update(const VehicleState& state);
    // The vehicle is at the end of the path and at rest.
    bool arrived() const { return arrived_; }
    // Metres left along the path from the vehicle's projection.
    float remaining() const { return remaining_; }
    // The path from the vehicle's projection on, `distance` metres of it (fewer near the end).
    std::vector<glm::vec2> ahead(float distance) const;
    // Steer `metres` to the left of the path (the other lane, to pull round something), 0 to follow it.
    void setShift(float metres) { shift_ = metres; }

private:
    float targetSpeed(float along) const;

    Tuning tuning_;
    std::vector<glm::vec2> points_;
    std::vector<float> cumulative_;  // distance from the start at each point
    std::size_t segment_ = 0;        // never goes back, so a loop in the path is followed in order
    float remaining_ = 0.f;
    float along_ = 0.f;  // the vehicle's projection, metres from the start
    float shift_ = 0.f;
    float stopShort_ = 0.f;
    bool arrived_ = false;
};

}  // namespace app
