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

// 1 for a car going the bus's way, -1 for one coming toward it.
float sameWay(const traffic::Car& car, const TrafficWatch::Bus& bus) {
    return glm::dot(car.heading, bus.heading);
}

}  // namespace

std::vector<glm::vec2> TrafficWatch::shifted(const std::vector<glm::vec2>& path, float metres) {
    if (metres == 0.f || path.size() < 2) return path;
    std::vector<glm::vec2> out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const glm::vec2 d = path[std::min(i + 1, path.size() - 1)] - path[i == path.size() - 1 ? i - 1 : i];
        const float len = glm::length(d);
        out.push_back(len > 1e-4f ? path[i] + glm::vec2(-d.y, d.x) / len * metres : path[i]);
    }
    return out;
}

bool TrafficWatch::otherLaneFree(const traffic::TrafficSim& sim, const Bus& bus, float beyond) const {
    const glm::vec2 left(-bus.heading.y, bus.heading.x);
    for (const traffic::Car& car : sim.cars()) {
        const glm::vec2 rel = car.position - bus.position;
        const float along = glm::dot(rel, bus.heading), side = glm::dot(rel, left);
        if (side > 3.f && side < 11.f && along > -bus.halfLength - 10.f && along < beyond + 30.f)
            return false;
    }
    return true;
}

float TrafficWatch::shift(const traffic::TrafficSim& sim, const Bus& bus, float routeLeft, double now) {
    if (passLength_ > 0.f) {  // out in the other lane: back once the car is well behind
        if (glm::dot(bus.position - passFrom_, bus.heading) < passLength_) return kOtherLane;
        passLength_ = 0.f;
        standingId_ = 0;
        return 0.f;
    }
    if (standingId_ == 0 || now - standingSince_ < kParked) return 0.f;
    const traffic::Car* car = nullptr;
    for (const traffic::Car& c : sim.cars())
        if (c.id == standingId_) car = &c;
    if (!car) return 0.f;
    // Only a car that stands for itself: not one queued at a junction, nor one near the bay.
    const float beyond = standingGap_ + bus.halfLength + 2.f * car->halfLength;
    const bool atJunction = !car->loose && car->lane >= 0 &&
                            sim.map().lane(car->lane).length - car->s < 20.f &&
                            sim.map().lane(car->lane).toJunction >= 0;
    if (car->turn >= 0 || atJunction || routeLeft < beyond + 45.f || !otherLaneFree(sim, bus, beyond))
        return 0.f;
    passFrom_ = bus.position;
    passLength_ = beyond + bus.halfLength + 6.f;
    return kOtherLane;
}

float TrafficWatch::speedLimit(const traffic::TrafficSim& sim, const Bus& bus,
                               const std::vector<glm::vec2>& path, double now) {
    if (now < pushUntil_ || path.size() < 2) return -1.f;
    // The path starts at the bus's centre line; look from its front bumper on.
    float nearest = -1.f, nearestSpeed = 0.f;
    const traffic::Car* nearestCar = nullptr;
    bool waitsForUs = false;  // the two would wait for each other
    for (const traffic::Car& car : sim.cars()) {
        const glm::vec2 rel = car.position - bus.position;
        if (glm::length(rel) > 70.f) continue;
        const float facing = sameWay(car, bus);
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
            nearestCar = &car;
            nearestSpeed = car.loose ? 0.f : std::max(0.f, car.speed * facing);
            // Head-on, each waiting for the other: one of the two has to go.
            waitsForUs = !car.loose && car.heldByBus && car.blockedFor > kDeadlock && facing < 0.f;
        }
    }
    // Which car stands in the way, and since when: one to pull round if it stays there.
    if (nearestCar && nearestSpeed < 0.2f && sameWay(*nearestCar, bus) > 0.5f) {
        if (nearestCar->id != standingId_) {
            standingId_ = nearestCar->id;
            standingSince_ = now;
        }
        standingGap_ = nearest;
    } else {
        standingId_ = 0;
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
