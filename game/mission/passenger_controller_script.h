#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/single_instance.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

// One waiting passenger's walk to the bus door. Nothing in the game raises its two flags, so on
// its own it stands still; the walks of the cut-scenes are the fade panels' work.
class PassengerControllerScript : public engine::Behaviour,
                                  public engine::SingleInstance<PassengerControllerScript> {
public:
    // The most recently started controller.

    // The passenger's body: it carries a rigid body, and its parent is the passenger's holder.
    engine::Ref<engine::SceneObject> passenger;
    bool isVehicleArrive = false;                 // the bus has arrived: the passenger walks
    bool isvehicleParked = false;                 // the bus is parked: turn toward it, put away 5 s later
    engine::Ref<engine::Animator> m_animatorObj;  // "IsParked" true while walking
    engine::Ref<engine::SceneObject> targettowardsDoor;
    engine::Ref<engine::SceneObject> targettowardsHardle;
    engine::Vec3 temporaryPosition{0.f};  // local standing place, restored when put away

    void start() override;
    void update() override;
    // Puts the passenger back and hides its stop after a delivery; its timed call "DisableTarget" calls it.
    void DisableTarget();

private:
    void setParked(bool walking);
};
