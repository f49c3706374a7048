/*
 * Moves the camera one damped step behind its target and turns it to face the target's origin.
 */
#include "game/effects/chase_camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

void ChaseCamera::follow() {
    engine::SceneObject* followed = target.get();
    if (!followed) return;
    const engine::Transform& t = followed->transform();
    engine::Transform& cam = transform();
    const float dt = engine().time().deltaTime;

    const float wantedHeading = t.eulerAngles().y;
    const float wantedHeight = t.position().y + height;
    float heading = cam.eulerAngles().y;
    float camHeight = cam.position().y;

    // The shorter way round, and never past the wanted values however long the frame.
    heading += engine::deltaAngle(heading, wantedHeading) * std::clamp(rotationDamping * dt, 0.f, 1.f);
    // With damping 2, a 0.02 s frame closes 4% of the gap; the clamp stops a long frame
    // overshooting.
    camHeight += (wantedHeight - camHeight) * std::clamp(heightDamping * dt, 0.f, 1.f);

    // Only the heading is used, so the target's pitch and roll do not swing the camera.
    const engine::Quat turn = engine::quatFromEuler({0.f, heading, 0.f});
    const engine::Vec3 focus = t.position();
    engine::Vec3 at = focus - turn * engine::kForward * distance;
    // Replaces the target's own height with the lagging one, before the look direction is taken.
    at.y = camHeight;
    cam.setPositionAndRotation(at, engine::lookRotation(focus - at, engine::kUp));
}
