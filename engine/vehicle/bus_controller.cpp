/*
 * Turns a driving command into engine, brake and steering values on a Bullet ray-cast vehicle. The
 * vehicle is built lazily: fixedUpdate asks for it each step and does nothing until the Rigidbody
 * is in the physics world. Once registered as an action, Bullet casts the wheel rays and applies
 * the forces while stepping the world, so fixedUpdate sets inputs for the coming step and reads
 * back the results of the last one. Disabling, destroying or new settings drop the vehicle, while
 * the steering angle and the drawn spin live in the controller and survive a rebuild.
 */
#include "engine/vehicle/bus_controller.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_detail.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/driving_input.h"

namespace engine {

using physics_detail::toBt;

namespace {

constexpr float kKmh = 3.6f;
constexpr float kGravity = 9.81f;

// Wheels feel the road through the world's own ray cast: solid colliders only (a bay's trigger
// volume must not hold the bus up), never the bus itself.
class RoadRaycaster : public btVehicleRaycaster {
public:
    RoadRaycaster(PhysicsWorld& world, const Rigidbody& self) : world_(world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        RaycastHit hit;
        const btCollisionObject* o =
            physics_detail::castSolidRay(world_, from, to, &self_, layers::kDefaultRaycastMask, hit);
        // A null result tells Bullet that the ray met nothing, so the wheel hangs free.
        if (!o) return nullptr;
        result.m_hitPointInWorld = toBt(hit.point);
        result.m_hitNormalInWorld = toBt(hit.normal);
        // Bullet wants the hit as a fraction of the ray: 0.6 m along a 0.8 m ray gives 0.75.
        result.m_distFraction = hit.distance / (to - from).length();
        return const_cast<btCollisionObject*>(o);
    }

private:
    PhysicsWorld& world_;
    const Rigidbody& self_;
};

// Full force up to 85 % of the top speed, then fading to nothing at it.
float taper(float speed, float top) {
    // Keeps the division below away from zero; a top speed of zero means no drive at all. With a
    // top of 20 m/s, 17 gives 1, 18.5 gives 0.5 and 20 gives 0.
    if (top <= 0.f) return 0.f;
    return std::clamp((top - speed) / (0.15f * top), 0.f, 1.f);
}

}  // namespace

// Member order matters: the Bullet vehicle is built from the tuning and the raycaster and keeps a
// pointer to the latter, so it is declared after both and destroyed before them.
struct BusController::Vehicle {
    Vehicle(PhysicsWorld& w, Rigidbody& rb)
        : world(w), body(&rb), raycaster(w, rb), vehicle(tuning, rb.record().body.get(), &raycaster) {}
    PhysicsWorld& world;
    Ref<Rigidbody> body;
    btRaycastVehicle::btVehicleTuning tuning;
    RoadRaycaster raycaster;
    btRaycastVehicle vehicle;
    Vec3 com{0.f};
};

BusController::BusController() = default;
BusController::BusController(const VehicleSettings& settings) : settings_(settings) {}
BusController::~BusController() = default;

void BusController::setSettings(const VehicleSettings& settings) {
    settings_ = settings;
    if (vehicle_) {
        // Wheel mounts and tuning are copied into Bullet when the wheels are added, so changed
        // settings need a new vehicle. Without one, the stored settings wait for the next build.
        dropVehicle();
        ensureVehicle();
    }
}

void BusController::applyToBody(Rigidbody& rb) {
    rb.setMass(settings_.mass);
    rb.setCenterOfMass(settings_.centerOfMass);
    rb.setSleepAllowed(false);
}

void BusController::onEnable() {
    if (auto* rb = object().get<Rigidbody>()) applyToBody(*rb);
}

bool BusController::ensureVehicle() {
    if (vehicle_) return true;
    PhysicsWorld* world = engine().services().physics;
    Rigidbody* rb = object().get<Rigidbody>();
    if (!rb && !reported_) reportMissing("Rigidbody of the bus");  // once, not every step
    reported_ = reported_ || !rb;
    // Not an error: the next fixedUpdate tries again.
    if (!world || !rb || !rb->inWorld()) return false;
    applyToBody(*rb);
    vehicle_ = std::make_unique<Vehicle>(*world, *rb);
    Vehicle& v = *vehicle_;
    v.com = settings_.centerOfMass;
    // Right is x, up is y and forward is z, matching the down and axle vectors given to each wheel
    // below.
    v.vehicle.setCoordinateSystem(0, 1, 2);
    const VehicleSettings& s = settings_;
    for (int i = 0; i < kWheelCount; ++i) {
        const Vec3 mount =
            s.wheelMounts[std::size_t(i)] - v.com;  // chassis space starts at the centre of mass
        btWheelInfo& w = v.vehicle.addWheel(toBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            s.suspensionRest, s.wheelRadius, v.tuning, i < 2);
        w.m_suspensionStiffness = s.suspensionStiffness;
        w.m_wheelsDampingCompression = s.dampingCompression;
        w.m_wheelsDampingRelaxation = s.dampingRelaxation;
        w.m_frictionSlip = s.frictionSlip;
        w.m_rollInfluence = s.rollInfluence;
        // Bullet takes the travel in centimetres: 0.3 m becomes 30.
        w.m_maxSuspensionTravelCm = s.suspensionTravel * 100.f;
        // Bullet's default cap is for cars; a bus wheel carries a quarter of many tonnes.
        w.m_maxSuspensionForce = s.mass * kGravity * 2.f;
    }
    v.vehicle.resetSuspension();
    // Gives every wheel a valid transform before the first physics step has run.
    for (int i = 0; i < kWheelCount; ++i) v.vehicle.updateWheelTransform(i, false);
    physics_detail::bulletWorld(*world).addAction(&v.vehicle);
    return true;
}

void BusController::dropVehicle() {
    if (!vehicle_) return;
    // The world keeps a plain pointer to the action, so it must be removed before the vehicle is
    // freed.
    if (engine().services().physics)
        physics_detail::bulletWorld(vehicle_->world).removeAction(&vehicle_->vehicle);
    vehicle_.reset();
}

void BusController::onDisable() { dropVehicle(); }
void BusController::onDestroy() { dropVehicle(); }

float BusController::forwardSpeed() const {
    const Rigidbody* rb = object().get<Rigidbody>();
    if (!rb) return 0.f;
    // The projection leaves out sideways sliding and falling.
    return glm::dot(rb->velocity(), transform().forward());
}

float BusController::speedKmh() const { return std::fabs(forwardSpeed()) * kKmh; }

bool BusController::grounded(Wheel wheel) const {
    if (!vehicle_) return false;
    return vehicle_->vehicle.getWheelInfo(int(wheel)).m_raycastInfo.m_isInContact;
}

int BusController::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < kWheelCount; ++i) n += grounded(Wheel(i)) ? 1 : 0;
    return n;
}

WheelPose BusController::wheelPose(Wheel wheel) const {
    WheelPose p;
    const int i = int(wheel);
    // Relative to the object's origin, unlike the mounts handed to Bullet, because transformPoint
    // below works from that origin.
    const Vec3 mount = settings_.wheelMounts[std::size_t(i)];
    p.radius = settings_.wheelRadius;
    // Without a vehicle the wheel is drawn at rest length, straight and unspun.
    float length = settings_.suspensionRest;
    if (vehicle_) {
        const btWheelInfo& w = vehicle_->vehicle.getWheelInfo(i);
        length = w.m_raycastInfo.m_suspensionLength;
        p.steerDegrees = glm::degrees(w.m_steering);
        p.spinDegrees = spin_[i];
        p.grounded = w.m_raycastInfo.m_isInContact;
    }
    p.position = transform().transformPoint(mount + Vec3(0.f, -length, 0.f));
    // Applied right to left: the wheel rolls about its axle, then steers, then follows the body.
    // Swapping the last two factors would tilt the steering axis with the roll.
    p.rotation = transform().rotation() * glm::angleAxis(glm::radians(p.steerDegrees), kUp) *
                 glm::angleAxis(glm::radians(p.spinDegrees), kRight);
    return p;
}

void BusController::fixedUpdate() {
    // The wheels hang on the body: a body that left the world (or was destroyed) takes them along.
    if (vehicle_ && !(vehicle_->body && vehicle_->body->inWorld())) dropVehicle();
    if (!ensureVehicle()) return;
    const VehicleSettings& s = settings_;
    const DrivingInput* input = object().get<DrivingInput>();
    // A disabled DrivingInput counts as none, so the command from setCommand takes over.
    DrivingCommand c = input && input->isActiveAndEnabled() ? input->command() : command_;
    c.throttle = std::clamp(c.throttle, -1.f, 1.f);
    c.steer = std::clamp(c.steer, -1.f, 1.f);
    c.brake = std::clamp(c.brake, 0.f, 1.f);
    // Holds the clamped pedals, before a throttle against the motion is turned into braking.
    last_ = c;

    const float dt = engine().time().deltaTime;
    const float v = forwardSpeed();
    const float top = s.topSpeedKmh / kKmh;
    float throttle = c.throttle;
    float brake = c.brake;
    // A pedal against the motion brakes until the bus has (nearly) stopped, then drives.
    if (throttle > 0.f && v < -0.5f) brake = std::max(brake, throttle), throttle = 0.f;
    // At 5 m/s forward, a throttle of -0.6 becomes a brake of 0.6 with no drive.
    if (throttle < 0.f && v > 0.5f) brake = std::max(brake, -throttle), throttle = 0.f;

    float drive = 0.f;
    if (throttle > 0.f) drive = s.engineForce * throttle * taper(v, top);
    // Reversing makes v negative, so the taper gets -v; the resulting force is negative and pushes
    // backwards.
    if (throttle < 0.f) drive = -s.reverseForce * -throttle * taper(-v, s.reverseTopSpeedKmh / kKmh);

    // Bullet takes brakes as the largest impulse per wheel and step.
    const float perWheel = dt / float(kWheelCount);
    // A force times the step is an impulse: 40000 N at 0.02 s over four wheels is 200 N s each.
    float wheelBrake = brake * s.brakeForce * perWheel;
    const bool offPedals = throttle == 0.f;
    // Coasting drag is a fraction of the bus's weight, so heavier buses slow at the same rate.
    if (offPedals && brake == 0.f) wheelBrake = s.coastDrag * s.mass * kGravity * perWheel;
    if (offPedals && std::fabs(v) < s.holdSpeed) wheelBrake = s.brakeForce * perWheel;  // parked: no creeping
    // Shared by the two rear wheels, hence the half.
    const float rearExtra = c.handbrake ? s.handbrakeForce * dt * 0.5f : 0.f;

    btRaycastVehicle& veh = vehicle_->vehicle;
    for (int i = 0; i < kWheelCount; ++i) {
        // The roll of the step just done, unless the wheel was locked in it.
        if (!locked_[i])
            spin_[i] = std::fmod(spin_[i] + glm::degrees(veh.getWheelInfo(i).m_deltaRotation), 360.f);
        // Set after the spin is added, so the test above still sees the previous step's lock.
        locked_[i] = c.handbrake && i >= 2;
    }
    for (int i = 0; i < kWheelCount; ++i) {
        const bool rear = i >= 2;
        // Rear-wheel drive; the handbrake cuts the engine so the two do not fight.
        const float engineForce = rear && !c.handbrake ? drive * 0.5f : 0.f;
        veh.applyEngineForce(engineForce, i);
        veh.setBrake(wheelBrake + (rear ? rearExtra : 0.f), i);
    }

    // Less lock the faster the bus goes, reached at a steady turning rate.
    const float limit =
        s.steerAngle + (s.highSpeedSteerAngle - s.steerAngle) * std::clamp(std::fabs(v) / top, 0.f, 1.f);
    // With 40 degrees at rest and 10 at top speed, half the top speed allows 25.
    const float target = c.steer * limit;
    const float stepDeg = s.steerSpeed * dt;
    // Moves towards the target by at most one step's turn: 60 degrees per second at 0.02 s is 1.2
    // degrees.
    steer_ += std::clamp(target - steer_, -stepDeg, stepDeg);
    for (int i = 0; i < 2; ++i) veh.setSteeringValue(glm::radians(steer_), i);
}

}  // namespace engine
