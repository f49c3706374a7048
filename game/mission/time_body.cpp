/*
 * Keeps a list of the bus's poses, newest at the front, and plays it backwards. Each physics step
 * either records one pose or takes one off, as isRewinding decides, so a rewind runs at the speed
 * of the drive. The body is kinematic meanwhile, so that physics does not pull against the poses
 * being set.
 */
#include "game/mission/time_body.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/hud_switches.h"

// Rounds the ratio to the nearest whole step, with halves going to the even one: 2.5 gives 2 and
// 3.5 gives 4. A step length that is zero, negative or not a number gives 0.
int TimeBody::recordSteps(float recordTime, float stepLength) {
    if (!(stepLength > 0.f)) return 0;
    const double ratio = static_cast<double>(recordTime / stepLength);
    const double below = std::floor(ratio);
    const double rest = ratio - below;
    double n = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) n = below + 1.0;
    return n < 0.0 ? 0 : static_cast<int>(n);
}

void TimeBody::awake() { becomeInstance(); }

void TimeBody::start() {
    pointsInTime.clear();
    auto* manager = need(GameManager::instance, "GameManager");
    if (!manager) return;
    auto* bus = need(manager->Vehicle.get(), "GameManager.Vehicle");
    if (!bus) return;
    rb = need(bus->get<engine::Rigidbody>(), "the bus's rigid body");
}

void TimeBody::fixedUpdate() {
    if (isRewinding)
        Rewind();
    else
        Record();
}

void TimeBody::update() {
    auto& input = engine().input();
    if (input.keyDown(engine::Key::Z)) StartRewind();
    if (input.keyUp(engine::Key::Z)) StopRewind();
}

void TimeBody::Record() { Record(engine::Time::kFixedStep); }

void TimeBody::Record(float stepLength) {
    auto* body = need(rb, "the bus's rigid body");
    if (!body) return;
    const int n = recordSteps(recordTime, stepLength);
    // The oldest pose goes only once the list is longer than n, so it settles at n + 1 entries:
    // with n = 3 it grows to 4 and stays there.
    if (static_cast<std::size_t>(n) < pointsInTime.size()) pointsInTime.pop_back();
    const auto& t = body->transform();
    pointsInTime.emplace_front(t.position(), t.rotation());
}

void TimeBody::Rewind() {
    // The end is noticed on the step after the last pose: 100 poses take 100 steps and the 101st
    // gives back the controls.
    if (pointsInTime.empty()) {
        if (auto* hud = need(HoodScript::instance, "HoodScript")) {
            hud_switches::showControls(*this, *hud, true);
            hud_switches::setOfferFill(*this, *hud, 0.f);
        }
        StopRewind();
        return;
    }
    if (auto* body = need(rb, "the bus's rigid body")) {
        auto& t = body->transform();
        t.setPosition(pointsInTime.front().position);
        t.setRotation(pointsInTime.front().rotation);
    }
    // Removed even when the body is missing, so the rewind still comes to an end.
    pointsInTime.pop_front();
}

// Unlike StartRewind, this starts no timed switching of the camera and water.
void TimeBody::StartRewindGP() {
    isRewinding = true;
    if (auto* body = need(rb, "the bus's rigid body")) body->setKinematic(true);
}

void TimeBody::StartRewind() {
    isRewinding = true;
    if (auto* body = need(rb, "the bus's rigid body")) body->setKinematic(true);
    startRoutine(EnableWaterCollider());
}

// Poses not yet played stay in the list, and recording continues on top of them.
void TimeBody::StopRewind() {
    isRewinding = false;
    if (auto* body = need(rb, "the bus's rigid body")) body->setKinematic(false);
}

engine::Routine TimeBody::EnableWaterCollider() {
    co_await engine::seconds(5.f);
    if (auto* hud = need(HoodScript::instance, "HoodScript"))
        hud_switches::enableChaseCamera(*this, *hud, true);
    // The waits add up: the camera returns at 5 s and the water at 12 s after the start, whether
    // or not the rewind has ended.
    co_await engine::seconds(7.f);
    if (auto* hud = need(HoodScript::instance, "HoodScript")) hud_switches::armWater(*this, *hud, true);
}
