#include "game/traffic/car_fleet.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_constraints.h"
#include "game/traffic/car_body.h"
#include "game/traffic/car_kind.h"
#include "game/traffic/car_model.h"
#include "game/traffic/traffic_sim.h"

namespace traffic {

namespace {

constexpr float kSettle = 2.5f;      // s a knocked car stays with the physics at least
constexpr float kPull = 8.f;         // 1/s: how hard a body is drawn to its place on the lane
constexpr float kLeftBehind = 3.f;   // m from that place: it has been knocked or held
constexpr float kReturnSpeed = 3.f;  // m/s back onto its lane after a knock

// Turned about the vertical to face `heading` (+z at zero, +x a quarter turn right).
engine::Quat yawRotation(Vec2 heading) {
    return glm::angleAxis(std::atan2(heading.x, heading.y), engine::Vec3(0.f, 1.f, 0.f));
}

Vec2 flat(const engine::Vec3& v) { return {v.x, v.z}; }
engine::Vec3 lanePose(const Car& car) { return {car.position.x, 0.f, car.position.y}; }

// A metre or more of room between the car and the bus's footprint (the car taken along the bus).
bool clearOf(const BusShape& bus, const Car& car) {
    if (!bus.present) return true;
    const Vec2 rel = car.position - bus.position;
    const float along = std::fabs(glm::dot(rel, bus.heading)) - bus.halfLength - car.halfLength;
    const float side = std::fabs(glm::dot(rel, leftOf(bus.heading))) - bus.halfWidth - car.halfLength;
    return glm::length(Vec2(std::max(along, 0.f), std::max(side, 0.f))) > 1.f;
}

}  // namespace

CarFleet::CarFleet(engine::Scene& scene, engine::SceneObject& parent, bool lampsLit)
    : scene_(scene), parent_(parent), lampsLit_(lampsLit) {}

CarFleet::Entry& CarFleet::entryFor(int id, int kind, int colour) {
    for (Entry& e : entries_)
        if (e.id == id) return e;
    Entry e;
    e.id = id;
    e.object = &buildCarModel(scene_, parent_, kind, colour);
    if (lampsLit_) addCarLamps(scene_, *e.object.get(), kind);
    entries_.push_back(e);
    return entries_.back();
}

void CarFleet::giveBody(Entry& entry, int kind) {
    engine::SceneObject& o = *entry.object.get();
    addCarCollider(o, kind);
    auto& rb = o.add<engine::Rigidbody>();
    rb.setMass(kMass);
    // Pushed about on the ground, never tipped over.
    rb.setConstraints(engine::FreezeRotationX | engine::FreezeRotationZ);
    auto& body = o.add<CarBody>();
    entry.body = &body;
    // It takes part once it stands where the lanes have the car.
    setBodyActive(entry, false);
    entry.physical = false;
}

void CarFleet::setLoose(Entry& entry, Car& car) {
    car.loose = true;
    car.heldByBus = false;
    car.blockedFor = 0.f;
    entry.looseFor = 0.f;
    entry.returning = false;
    if (CarBody* body = entry.body.get()) body->loose = true;
}

// A body near the bus is steered by its velocity toward where the lanes have the car, so that
// the physics meets it as a body of its own mass; left far behind, it is let loose.
void CarFleet::follow(Entry& entry, Car& car, engine::SceneObject& object, engine::Rigidbody& rb) {
    const engine::Vec3 at = object.transform().position();
    Vec2 error = car.position - flat(at);
    const float off = glm::length(error);
    if (entry.returning) {
        // Back from a knock: it drives over to its lane at a walking pace.
        if (off < 0.5f) entry.returning = false;
        if (off > kReturnSpeed / kPull) error *= kReturnSpeed / (kPull * off);
    } else if (off > kLeftBehind) {
        setLoose(entry, car);
        return;
    }
    const Vec2 v = car.heading * car.speed + error * kPull;
    rb.setVelocity({v.x, rb.velocity().y, v.y});
    const engine::Vec3 f = object.transform().forward();
    float turn = std::atan2(car.heading.x, car.heading.y) - std::atan2(f.x, f.z);
    while (turn > 3.14159265f) turn -= 6.2831853f;
    while (turn < -3.14159265f) turn += 6.2831853f;
    rb.setAngularVelocity({0.f, turn * kPull, 0.f});
}

void CarFleet::setBodyActive(Entry& entry, bool on) {
    engine::SceneObject* o = entry.object.get();
    if (!o) return;
    if (auto* rb = o->get<engine::Rigidbody>()) rb->setEnabled(on);
    if (auto* box = o->get<engine::BoxCollider>()) box->setEnabled(on);
}

void CarFleet::sync(TrafficSim& sim, const BusShape& bus, float dt, engine::AudioSource* bump) {
    for (Entry& e : entries_) e.used = false;
    for (Car& car : sim.cars()) {
        Entry& e = entryFor(car.id, car.kind, car.colour);
        e.used = true;
        engine::SceneObject* o = e.object.get();
        if (!o) continue;
        const bool near = glm::length(car.position - bus.position) < kBodyRadius;
        if (near && !e.body.get()) giveBody(e, car.kind);
        const bool physical = e.body.get() && (near || car.loose);
        if (physical != e.physical) {
            // A body takes over from where the lanes have put the car.
            if (physical) o->transform().setPositionAndRotation(lanePose(car), yawRotation(car.heading));
            setBodyActive(e, physical);
            e.physical = physical;
        }
        auto* rb = o->get<engine::Rigidbody>();
        CarBody* body = e.body.get();
        if (body && body->knocked) {
            body->knocked = false;
            if (!car.loose) setLoose(e, car);
            if (bump) bump->playOneShot("bump", std::clamp(0.25f + 0.12f * body->impactSpeed, 0.25f, 1.f));
        }
        if (car.loose) {
            // The physics moves it: the traffic sees it where it lies.
            e.looseFor += dt;
            car.position = flat(o->transform().position());
            const engine::Vec3 f = o->transform().forward();
            if (glm::length(flat(f)) > 1e-3f) car.heading = glm::normalize(flat(f));
            car.speed = 0.f;
            const bool settled = !rb || glm::length(rb->velocity()) < 0.6f;
            // Never back on the lanes while the bus still leans on it: a lane car would not yield.
            if (e.looseFor > kSettle && settled && clearOf(bus, car) && sim.rejoin(car)) e.returning = true;
            if (body) body->loose = car.loose;
            if (car.loose) continue;
        }
        if (physical && rb) {
            follow(e, car, *o, *rb);
            continue;
        }
        const engine::Vec3 was = o->transform().position();
        if (was.x == car.position.x && was.z == car.position.y) continue;  // standing
        o->transform().setPositionAndRotation(lanePose(car), yawRotation(car.heading));
    }
    // Cars that left the traffic leave the scene.
    for (Entry& e : entries_)
        if (!e.used)
            if (engine::SceneObject* o = e.object.get()) scene_.destroy(*o);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.used; }),
                   entries_.end());
}

}  // namespace traffic
