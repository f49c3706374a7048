/*
 * Keeps a wheel angle that follows a pointer while held and runs back to zero afterwards. A press
 * starts the drag, update() feeds it that pointer's later moves, and a release from either the
 * event list or onPointerUp() ends it. Each change of the angle is passed on to the transform.
 */
#include "engine/vehicle/steering_wheel_control.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

float SteeringWheelControl::pointerAngle(const Vec2& at) const {
    const Vec2 d = at - centre;
    return glm::degrees(std::atan2(d.y, d.x));
}

void SteeringWheelControl::beginDrag(int pointerId, const Vec2& at) {
    pointer_ = pointerId;
    held_ = true;
    lastPointerAngle_ = pointerAngle(at);
}

// Adds the pointer's change of angle since the last call, so the wheel does not jump to where it
// is grabbed, and turns add up past a full circle to maxAngle.
void SteeringWheelControl::dragTo(const Vec2& at) {
    if (!held_) return;
    const float a = pointerAngle(at);
    // Counter-clockwise is a growing atan2 angle; clockwise steers right.
    angle_ = std::clamp(angle_ - deltaAngle(lastPointerAngle_, a), -maxAngle, maxAngle);
    // Moves on even when the angle was clamped, so turning back from the stop takes effect at
    // once.
    lastPointerAngle_ = a;
    showAngle();
}

void SteeringWheelControl::endDrag() {
    held_ = false;
    pointer_ = -1;
}

void SteeringWheelControl::onPointerDown() {
    const auto& events = engine().input().pointerEvents();
    // Searched from the newest event back, so the latest press of the frame takes the wheel.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->action == PointerEvent::Action::Down) {
            beginDrag(it->id, it->position);
            return;
        }
    // With no press among the events, the drag starts as pointer 0 straight above the centre, an
    // angle of 90 degrees.
    beginDrag(0, centre + Vec2(0.f, 1.f));
}

void SteeringWheelControl::update() {
    if (held_) {
        for (const PointerEvent& e : engine().input().pointerEvents()) {
            if (e.id != pointer_) continue;
            if (e.action == PointerEvent::Action::Move) dragTo(e.position);
            if (e.action == PointerEvent::Action::Up) endDrag();
        }
        return;
    }
    if (angle_ == 0.f) return;
    const float step = returnSpeed * engine().time().unscaledDeltaTime;
    // At 540 degrees per second and a 0.02 s frame the step is 10.8: 30 goes to 19.2, 8.4, then
    // exactly 0 instead of swinging past it.
    angle_ = std::fabs(angle_) <= step ? 0.f : angle_ - std::copysign(step, angle_);
    showAngle();
}

void SteeringWheelControl::onDisable() {
    endDrag();
    angle_ = 0.f;
    showAngle();
}

void SteeringWheelControl::showAngle() { transform().setLocalEulerAngles({0.f, 0.f, -angle_}); }

}  // namespace engine
