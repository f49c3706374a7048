#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/math.h"
#include "game/content/road_graph.h"

namespace engine {
struct VehicleSettings;
}

namespace guidance {

// A way to a bay as a bus drives it, on the ground plane (world x, z).
struct Route {
    std::vector<glm::vec2> points;  // from the bus, along its lanes, to the stand and a little beyond
    float overrun = 0.f;            // metres of the last segment past the stand (the bay's line, to steer on)
    glm::vec2 stand{0.f};           // where the bus stops: its stop detector over the bay's centre
    bool empty() const { return points.size() < 2; }
};

// Where a point lies along a polyline: the nearest place on it at or after a segment.
struct RoutePlace {
    std::size_t segment = 0;
    float along = 0.f;   // metres from the polyline's start
    float offset = 0.f;  // metres from the polyline, always >= 0
};
RoutePlace locate(const std::vector<glm::vec2>& points, glm::vec2 at, std::size_t fromSegment = 0);
float lengthOf(const std::vector<glm::vec2>& points);

// Plans a bus's way over the road graph: lane by lane, turning only forward or sideways at each
// junction (a bus cannot make U-turns), corners on arcs the bus can take, and a straight run in
// along the bay. The player's guidance and the player bot both drive by it.
class RoutePlanner {
public:
    RoutePlanner();
    explicit RoutePlanner(content::RoadGraph graph) : graph_(std::move(graph)) {}

    const content::RoadGraph& graph() const { return graph_; }

    // The turning radius a bus with these settings is planned for, with a margin.
    static float turnRadiusOf(const engine::VehicleSettings& bus);

    // The way from a pose to the bay at `bayPos` facing `bayForward`, for a bus whose stop
    // detector sits `detectorAhead` metres ahead of its origin. Empty when no way is found.
    Route toBay(const engine::Vec3& from, const engine::Vec3& forward, const engine::Vec3& bayPos,
                const engine::Vec3& bayForward, float detectorAhead, float minTurnRadius) const;

    // Lane points from a pose to a node of the graph.
    std::vector<engine::Vec3> planTo(const engine::Vec3& from, const engine::Vec3& forward, int goal,
                                     float minTurnRadius) const;
    // The bay node nearest a world point, or -1.
    int bayNodeNear(const engine::Vec3& at) const;

    static constexpr float kApproach = 22.f;  // straight metres along the bay before it
    static constexpr float kOverrun = 8.f;    // the bay's line continued past the stand

private:
    int startEdge(const engine::Vec3& at, const engine::Vec3& forward) const;
    void addCorner(const content::RoadGraph::Edge& in, const content::RoadGraph::Edge& out,
                   float minTurnRadius, std::vector<engine::Vec3>& points) const;

    static constexpr float kLeftTurnRadius = 12.f;
    static constexpr float kRightTurnRadius = 8.5f;
    static constexpr float kSwingOut = 2.2f;     // metres toward the centre line before a right turn
    static constexpr float kSwingLength = 10.f;  // metres over which it moves out
    static constexpr float kLaneSpacing = 5.5f;  // between the two lanes of a road
    static constexpr float kMergeLength = 18.f;  // metres to move back from the far lane

    content::RoadGraph graph_;
};

}  // namespace guidance
