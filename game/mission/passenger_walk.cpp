/*
 * The follower on the passenger's body holds all the state of a walk, so start() comes first and
 * the other calls do nothing on a passenger without one.
 */
#include "game/mission/passenger_walk.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/spline/spline_follower.h"
#include "engine/spline/spline_path.h"

void PassengerWalk::start(engine::SceneObject& passenger, engine::SceneObject& path) {
    // A new follower is added without looking for an earlier one, so stop() belongs before a
    // second start() on the same passenger.
    auto& follower = passenger.add<engine::SplineFollower>();
    follower.rotateX = false;
    follower.rotateY = true;
    follower.rotateZ = false;
    follower.updateMode = engine::SplineFollower::UpdateMode::PhysicsStep;
    follower.moveThroughRigidbody = true;
    follower.setPath(path.get<engine::SplinePath>());
}

void PassengerWalk::walkBack(engine::SceneObject& passenger) {
    if (auto* follower = passenger.get<engine::SplineFollower>())
        follower->wrap = engine::SplineFollower::Wrap::PingPong;
}

void PassengerWalk::toEnd(engine::SceneObject& passenger) {
    auto* follower = passenger.get<engine::SplineFollower>();
    // The end is given as a distance along the path, so a follower without a path is left alone.
    if (follower && follower->path()) follower->setDistance(follower->path()->length());
}

void PassengerWalk::stop(engine::SceneObject& passenger) {
    if (auto* follower = passenger.get<engine::SplineFollower>()) passenger.scene().destroy(*follower);
}
