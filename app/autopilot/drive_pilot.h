#pragma once
#include <vector>

#include "app/autopilot/path_follower.h"
#include "app/autopilot/traffic_watch.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/vehicle/driving_command.h"
#include "game/guidance/route_planner.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// The player bot's driver in the driving scene: finds the current bay, asks the route planner for
// the way there (the same one the player's guidance shows), follows its lane and stops with the
// stop detector over the bay, lined up with it, then holds still through the cut-scenes.
class DrivePilot {
public:
    explicit DrivePilot(engine::Engine& engine);

    // What the bus is to do this frame; false when there is no bus to drive.
    bool update(engine::DrivingCommand& command);

    // The route planned last, as world points (for tests and the log).
    const std::vector<glm::vec2>& route() const { return follower_.path(); }
    int replans() const { return replans_; }

private:
    bool plan(engine::SceneObject& bus, engine::SceneObject& bay);
    // Slows or holds the command for the traffic ahead.
    void keepClearOfTraffic(const VehicleState& state, DriveCommand& command);

    engine::Engine& engine_;
    guidance::RoutePlanner planner_;
    PathFollower follower_;
    TrafficWatch traffic_;
    engine::Ref<engine::SceneObject> plannedBay_;
    double stuckSince_ = -1.0;
    double arrivedSince_ = -1.0;
    double reverseUntil_ = -1.0;
    int replans_ = 0;
    bool pullingRound_ = false;
};

}  // namespace app
