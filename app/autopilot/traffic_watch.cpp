#include "app/autopilot/traffic_watch.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/traffic/traffic_sim.h"

namespace app {

namespace {

// Distance along a polyline to the point nearest `q`, when `q` lies within `reach` of it.
float alongPath(const std::vector<glm::vec2>& path, glm::vec2 q, float reach) {
    float best = -1.f, nearest = reach, start = 0.f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec2 a = path[i], ab = path[i + 1] - a;
        const float len = glm::length(ab);
        if (len < 1e-4f) continue;
        const float t = glm::dot(q - a, ab) / (len * len);
        if (t >= 0.f && t <= 1.f) {
            const float d = glm::length(q - (a + ab * t));
            if (d < nearest) {
                nearest = d;
                best = start + t * len;
            }
        }
        start += len;
    }
    return best;
}

}  // namespace

float TrafficWatch::speedLimit(const traffic::TrafficSim& sim, const Bus& bus,
                               const std::vector<glm::vec2>& path, double now) {
    if (now < pushUntil_ || path.size() < 2) return -1.f;
    // The path starts at the bus's centre line; look from its front bumper on.
    float nearest = -1.f, nearestSpeed = 0.f;
    bool waitsForUs = false;  // the two would wait for each other
    for (const traffic::Car& car : sim.cars()) {
        const glm::vec2 rel = car.position - bus.position;
        if (glm::length(rel) > 70.f) continue;
        const float facing = glm::dot(car.heading, bus.heading);
        const float reach = bus.halfWidth + car.halfWidth + 0.4f;
        float first = -1.f;
        for (float k : {-1.f, 0.f, 1.f}) {
            const float along =
                alongPath(path, car.position + car.heading * (k * (car.halfLength - car.halfWidth)), reach);
            if (along >= 0.f && (first < 0.f || along < first)) first = along;
        }
        if (first < 0.f) continue;
        if (first < 0.5f * bus.halfLength) continue;  // beside the bus or behind it
        const float gap = std::max(0.f, first - bus.halfLength - car.halfWidth);
        if (facing < -0.5f && gap > kOncomingNear) continue;
        if (nearest < 0.f || gap < nearest) {
            nearest = gap;
            nearestSpeed = car.loose ? 0.f : std::max(0.f, car.speed * facing);
            // Head-on, each waiting for the other: one of the two has to go.
            waitsForUs = !car.loose && car.heldByBus && car.blockedFor > kDeadlock && facing < 0.f;
        }
    }
    if (nearest < 0.f) {
        heldSince_ = -1.0;
        return -1.f;
    }
    const float limit =
        std::sqrt(nearestSpeed * nearestSpeed + 2.f * kBraking * std::max(0.f, nearest - kStandOff));
    const bool held = limit < 0.5f && std::fabs(bus.speed) < 0.3f;
    if (!held) {
        heldSince_ = -1.0;
    } else if (heldSince_ < 0.0) {
        heldSince_ = now;
    } else if (now - heldSince_ > kLongestWait || waitsForUs) {
        heldSince_ = -1.0;
        pushUntil_ = now + kPushOn;
    }
    return limit;
}

}  // namespace app
