#pragma once
#include <vector>

#include "app/autopilot/path_follower.h"
#include "app/autopilot/traffic_watch.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/vehicle/driving_command.h"
#include "game/content/road_graph.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// The player bot's driver in the driving scene: finds the current bay, plans a route over the
// road graph (no U-turns: a bus cannot make them), follows its lane and stops with the stop
// detector over the bay, lined up with it, then holds still through the cut-scenes.
class DrivePilot {
public:
    explicit DrivePilot(engine::Engine& engine);

    // What the bus is to do this frame; false when there is no bus to drive.
    bool update(engine::DrivingCommand& command);

    // The route planned last, as world points (for tests and the log).
    const std::vector<glm::vec2>& route() const { return follower_.path(); }
    int replans() const { return replans_; }

    // Lane points from a pose to a node, turning only forward or sideways at each junction.
    std::vector<engine::Vec3> planTo(const engine::Vec3& from, const engine::Vec3& forward, int goal) const;

private:
    engine::SceneObject* currentBay() const;
    bool plan(engine::SceneObject& bus, engine::SceneObject& bay);
    int startEdge(const engine::Vec3& at, const engine::Vec3& forward) const;
    // Slows or holds the command for the traffic ahead.
    void keepClearOfTraffic(const VehicleState& state, DriveCommand& command);
    void addCorner(const content::RoadGraph::Edge& in, const content::RoadGraph::Edge& out,
                   std::vector<engine::Vec3>& points) const;

    static constexpr float kLeftTurnRadius = 12.f;
    static constexpr float kRightTurnRadius = 8.5f;
    static constexpr float kSwingOut = 2.2f;      // metres toward the centre line before a right turn
    static constexpr float kSwingLength = 10.f;   // metres over which it moves out
    static constexpr float kLaneSpacing = 5.5f;   // between the two lanes of a road
    static constexpr float kMergeLength = 18.f;   // metres to move back from the far lane
    static constexpr float kApproach = 22.f;      // straight metres along the bay before it
    static constexpr float kOverrun = 8.f;        // the bay's line continued, to steer on

    engine::Engine& engine_;
    content::RoadGraph graph_;
    PathFollower follower_;
    TrafficWatch traffic_;
    engine::Ref<engine::SceneObject> plannedBay_;
    double stuckSince_ = -1.0;
    double arrivedSince_ = -1.0;
    double reverseUntil_ = -1.0;
    int replans_ = 0;
    bool pullingRound_ = false;
    float minTurnRadius_ = 0.f;  // of the bus being driven, with a margin
};

}  // namespace app
