/*
 * Walks people along the links of a network and tops their number up to a wanted population around
 * the bus. populate drops those too far off and has spawnOne try for new ones; step advances each
 * person, calling arrive at the end of a link and place to turn link, t, forward and aside into
 * position, heading and onRoad. Those three are derived, so a change to the others needs place
 * before they are read. populate does nothing while no bus is present.
 */
#include "game/traffic/crowd.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace traffic {

namespace {
// People go beyond 130 m from the bus, and new ones appear at 120 m at most, so a newcomer is not
// dropped at once.
constexpr float kLeave = 130.f;
constexpr float kSpawnNear = 60.f;
constexpr float kSight = 100.f;
constexpr float kStepAside = 2.6f;  // m at most
constexpr float kStrideLength = 1.4f;
}  // namespace

Crowd::Crowd(const WalkNetwork& network, const JunctionSignals& signals, unsigned seed)
    : network_(network), signals_(signals), rng_(seed ^ 0x5eed5u) {}

// The reference points into people_, so it holds only until the list next changes.
Pedestrian& Crowd::add(int link, float t, bool forward) {
    Pedestrian p;
    p.id = nextId_++;
    p.link = link;
    p.t = t;
    p.forward = forward;
    p.look = std::uniform_int_distribution<int>(0, 7)(rng_);
    p.speed = std::uniform_real_distribution<float>(1.1f, 1.6f)(rng_);
    place(p);
    people_.push_back(p);
    return people_.back();
}

void Crowd::place(Pedestrian& p) const {
    const WalkNetwork::Link& l = network_.link(p.link);
    const Vec2 a = network_.corner(p.forward ? l.a : l.b), b = network_.corner(p.forward ? l.b : l.a);
    const Vec2 dir = glm::normalize(b - a);
    p.heading = dir;
    // t counts from the corner the walker set out from, which is b when walking backward; a
    // positive aside is to the walker's own left.
    p.position = a + dir * p.t + leftOf(dir) * p.aside;
    // The kerbs lie a little over two metres in from either corner of a crossing.
    p.onRoad = l.junction >= 0 && p.t > 2.9f && p.t < l.length - 2.9f;
}

bool Crowd::crossingBusy(int junction, int arm) const {
    for (const Pedestrian& p : people_) {
        const WalkNetwork::Link& l = network_.link(p.link);
        // Someone held at the kerb has t at 0 and does not count; once the light lets them go,
        // waiting clears and they count from the first step.
        if (l.junction == junction && l.arm == arm && (!p.waiting || p.t > 0.f)) return true;
    }
    return false;
}

void Crowd::keepClear(std::optional<Vec2> spot) {
    // People are removed only when the spot goes from unset to set; moving a spot already set
    // removes no one.
    if (spot && !clear_)
        std::erase_if(people_,
                      [&](const Pedestrian& p) { return glm::length(p.position - *spot) < kClearRadius; });
    clear_ = spot;
}

void Crowd::arrive(Pedestrian& p, int corner) {
    const auto& links = network_.linksAt(corner);
    // Anywhere but straight back, when there is a choice.
    std::vector<int> choices;
    for (int l : links)
        if (l != p.link || links.size() == 1) choices.push_back(l);
    const int next = choices[static_cast<std::size_t>(
        std::uniform_int_distribution<int>(0, static_cast<int>(choices.size()) - 1)(rng_))];
    p.link = next;
    p.forward = network_.link(next).a == corner;
    p.t = 0.f;
    // A crossing holds the walker at t = 0 until step finds the light allows a start; pavement
    // links are walked at once.
    p.waiting = network_.link(next).junction >= 0;
}

void Crowd::step(float dt, double time) {
    for (Pedestrian& p : people_) {
        const WalkNetwork::Link& l = network_.link(p.link);
        if (p.waiting) {
            if (!signals_.walkMayStart(l.junction, l.armAlongX, time)) {
                place(p);
                continue;
            }
            p.waiting = false;
        }
        // Out of the bus's way: step aside from it, and come back when it has gone.
        float wantAside = 0.f;
        if (bus_.present) {
            const Vec2 rel = p.position - bus_.position;
            const float along = glm::dot(rel, bus_.heading);
            const float side = glm::dot(rel, leftOf(bus_.heading));
            if (std::fabs(along) < bus_.halfLength + 2.5f && std::fabs(side) < bus_.halfWidth + 2.5f)
                wantAside = glm::dot(leftOf(p.heading), rel) >= 0.f ? kStepAside : -kStepAside;
        }
        const float rate = 2.5f * dt;
        p.aside += std::clamp(wantAside - p.aside, -rate, rate);
        float walk = wantAside != 0.f ? 0.f : p.speed * dt;
        if (clear_ && walk > 0.f) {
            const float next = glm::length(p.position + p.heading * walk - *clear_);
            // Only a step that brings the walker closer is stopped, so anyone already inside the
            // circle can still walk out.
            if (next < kClearRadius && next < glm::length(p.position - *clear_)) walk = 0.f;
        }
        p.t += walk;
        p.stride = std::fmod(p.stride + walk / kStrideLength * 6.2831853f, 6.2831853f);
        if (p.t >= l.length) arrive(p, p.forward ? l.b : l.a);
        place(p);
    }
}

bool Crowd::spawnOne(bool start) {
    const int count = static_cast<int>(network_.links().size());
    if (count == 0) return false;
    const int link = std::uniform_int_distribution<int>(0, count - 1)(rng_);
    const WalkNetwork::Link& l = network_.link(link);
    if (l.junction >= 0) return false;  // not in the middle of a road
    const float t = std::uniform_real_distribution<float>(0.f, l.length)(rng_);
    const bool forward = std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
    const Vec2 a = network_.corner(l.a), b = network_.corner(l.b);
    const Vec2 p = a + (b - a) * (t / std::max(l.length, 1e-3f));
    const Vec2 rel = p - bus_.position;
    const float d = glm::length(rel);
    if (d > kLeave - 10.f) return false;
    // At 80 m, a spot 10 m behind the bus is refused but one 20 m behind passes, as the limit is
    // 0.2 * 80 = 16 m.
    if (start ? d < 20.f : (d < kSpawnNear || (d < kSight && glm::dot(rel, bus_.heading) > -0.2f * d)))
        return false;
    // t was drawn from corner a, so a backward walker's is flipped: 10 m along a 50 m link becomes
    // 40 m from b.
    add(link, forward ? t : l.length - t, forward);
    return true;
}

void Crowd::populate(bool start) {
    if (!bus_.present) return;
    people_.erase(
        std::remove_if(people_.begin(), people_.end(),
                       [&](const Pedestrian& p) { return glm::length(p.position - bus_.position) > kLeave; }),
        people_.end());
    // spawnOne may refuse a spot, so the tries are capped: 1200 at the start for 30 people, then 4
    // a call.
    int tries = start ? 40 * std::max(population_, 1) : 4;
    while (static_cast<int>(people_.size()) < population_ && tries-- > 0) spawnOne(start);
    if (static_cast<int>(people_.size()) > population_) people_.resize(static_cast<std::size_t>(population_));
}

}  // namespace traffic
