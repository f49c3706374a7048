#include "game/guidance/route_planner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>

#include "engine/vehicle/vehicle_settings.h"
#include "game/content/city_layout.h"

namespace guidance {

namespace {

glm::vec2 ground(const engine::Vec3& v) { return {v.x, v.z}; }

// Where two lane lines cross (they are not parallel).
glm::vec2 crossing(glm::vec2 a, glm::vec2 da, glm::vec2 b, glm::vec2 db) {
    const float det = da.x * db.y - da.y * db.x;
    const float t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / det;
    return a + da * t;
}

// Points every ~2 m along the arc of radius r that joins line (a, da) to line (b, db).
void fillet(glm::vec2 a, glm::vec2 da, glm::vec2 b, glm::vec2 db, float r, std::vector<engine::Vec3>& out) {
    const glm::vec2 p = crossing(a, da, b, db);
    const float turn = std::acos(std::clamp(glm::dot(da, db), -1.f, 1.f));
    const float tangent = r * std::tan(turn * 0.5f);
    const glm::vec2 start = p - da * tangent;
    const float side = da.x * db.y - da.y * db.x > 0.f ? 1.f : -1.f;  // which way the road bends
    const glm::vec2 normal = glm::vec2(-da.y, da.x) * side;
    const glm::vec2 centre = start + normal * r;
    const float a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    const int steps = std::max(2, static_cast<int>(turn * r / 2.f));
    for (int i = 0; i <= steps; ++i) {
        const float ang = a0 + side * turn * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({centre.x + r * std::cos(ang), 0.f, centre.y + r * std::sin(ang)});
    }
}

}  // namespace

RoutePlace locate(const std::vector<glm::vec2>& points, glm::vec2 at, std::size_t fromSegment) {
    RoutePlace best;
    best.offset = std::numeric_limits<float>::max();
    float start = 0.f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 a = points[i], ab = points[i + 1] - a;
        const float len = glm::length(ab);
        if (i >= fromSegment && len > 1e-4f) {
            const float t = std::clamp(glm::dot(at - a, ab) / (len * len), 0.f, 1.f);
            const float d = glm::distance(at, a + ab * t);
            if (d < best.offset) best = {i, start + t * len, d};
        }
        start += len;
    }
    if (best.offset == std::numeric_limits<float>::max()) best.offset = 0.f;
    return best;
}

float lengthOf(const std::vector<glm::vec2>& points) {
    float total = 0.f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) total += glm::distance(points[i], points[i + 1]);
    return total;
}

RoutePlanner::RoutePlanner() : graph_(content::RoadGraph::build(content::cityLayout())) {}

float RoutePlanner::turnRadiusOf(const engine::VehicleSettings& bus) {
    const float wheelBase = bus.wheelMounts[0].z - bus.wheelMounts[2].z;
    return 1.15f * wheelBase / std::tan(bus.steerAngle * 3.14159265f / 180.f);
}

// A bus turns as its driver would: left turns on a wide arc; right turns, which are tight from
// the kerb-side lane, after swinging out toward the centre line so the rear clears the corner.
// A bus too long to turn right into the near lane takes the far lane and merges back after.
void RoutePlanner::addCorner(const content::RoadGraph::Edge& in, const content::RoadGraph::Edge& out,
                             float minTurnRadius, std::vector<engine::Vec3>& points) const {
    const glm::vec2 a = ground(in.laneStart), da = glm::normalize(ground(in.laneEnd - in.laneStart));
    const glm::vec2 b = ground(out.laneStart), db = glm::normalize(ground(out.laneEnd - out.laneStart));
    const float cross = da.x * db.y - da.y * db.x;
    if (std::fabs(cross) < 0.2f) {  // straight on: keep to the lane
        points.push_back(in.laneEnd);
        points.push_back(out.laneStart);
        return;
    }
    // Heading +z with +x on the right: a turn to the right makes the cross product negative.
    const bool right = cross < 0.f;
    if (!right) {
        fillet(a, da, b, db, std::max(kLeftTurnRadius, minTurnRadius), points);
        return;
    }
    const glm::vec2 left(-da.y, da.x);  // the driver's left in the engine's axes
    const glm::vec2 outLeft(-db.y, db.x);
    const bool farLane = minTurnRadius > kRightTurnRadius;
    const float radius = std::max(kRightTurnRadius, minTurnRadius);
    const glm::vec2 wide = a + left * kSwingOut;
    const glm::vec2 exit = farLane ? b + outLeft * kLaneSpacing : b;
    const glm::vec2 p = crossing(wide, da, exit, db);
    const float tangent = radius * std::tan(std::acos(std::clamp(glm::dot(da, db), -1.f, 1.f)) * 0.5f);
    const glm::vec2 leave = p - da * (tangent + kSwingLength);
    points.push_back({leave.x - left.x * kSwingOut, 0.f, leave.y - left.y * kSwingOut});  // still in lane
    fillet(wide, da, exit, db, radius, points);
    if (farLane) {
        const glm::vec2 along = p + db * (tangent + 6.f);
        const glm::vec2 back = along + db * kMergeLength - outLeft * kLaneSpacing;
        points.push_back({along.x, 0.f, along.y});
        points.push_back({back.x, 0.f, back.y});
    }
}

int RoutePlanner::startEdge(const engine::Vec3& at, const engine::Vec3& forward) const {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    const auto& edges = graph_.edges();
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const glm::vec2 a = ground(edges[e].laneStart), b = ground(edges[e].laneEnd), p = ground(at);
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        if (len2 < 1e-4f) continue;
        const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
        const float along = glm::dot(glm::normalize(ab), glm::normalize(ground(forward)));
        if (along < 0.3f) continue;  // a lane the bus is not driving along
        // Near the lane and well before its end: the bus can still follow it.
        const float score = glm::distance(p, a + ab * t) + (t > 0.95f ? 30.f : 0.f) + (1.f - along) * 10.f;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(e);
        }
    }
    return best;
}

std::vector<engine::Vec3> RoutePlanner::planTo(const engine::Vec3& from, const engine::Vec3& forward,
                                               int goal, float minTurnRadius) const {
    const int first = startEdge(from, forward);
    if (first < 0 || goal < 0) return {};
    const auto& edges = graph_.edges();
    // Dijkstra over edges, so that the way a junction is entered is known and U-turns are out.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(edges.size(), inf);
    std::vector<int> previous(edges.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[static_cast<std::size_t>(first)] = 0.f;
    open.push({0.f, first});
    int reached = -1;
    while (!open.empty()) {
        const auto [c, e] = open.top();
        open.pop();
        if (c > cost[static_cast<std::size_t>(e)]) continue;
        const auto& edge = edges[static_cast<std::size_t>(e)];
        if (edge.to == goal) {
            reached = e;
            break;
        }
        for (int next : graph_.outEdges(edge.to)) {
            const auto& n = edges[static_cast<std::size_t>(next)];
            const float turn = 1.f - glm::dot(glm::normalize(ground(edge.laneEnd - edge.laneStart)),
                                              glm::normalize(ground(n.laneEnd - n.laneStart)));
            if (n.to == edge.from || turn > 1.7f) continue;  // no U-turns
            const float nc = c + n.length + turn * 15.f;     // corners cost time
            if (nc < cost[static_cast<std::size_t>(next)]) {
                cost[static_cast<std::size_t>(next)] = nc;
                previous[static_cast<std::size_t>(next)] = e;
                open.push({nc, next});
            }
        }
    }
    if (reached < 0) return {};
    std::vector<int> chain;
    for (int e = reached; e >= 0; e = previous[static_cast<std::size_t>(e)]) chain.push_back(e);
    std::reverse(chain.begin(), chain.end());
    std::vector<engine::Vec3> points{from};
    for (std::size_t k = 0; k + 1 < chain.size(); ++k)
        addCorner(edges[static_cast<std::size_t>(chain[k])], edges[static_cast<std::size_t>(chain[k + 1])],
                  minTurnRadius, points);
    points.push_back(edges[static_cast<std::size_t>(chain.back())].laneEnd);
    // The bus may already be past the first lane points (it starts mid-lane): never aim back.
    const glm::vec2 ahead = ground(forward);
    while (points.size() > 2 && glm::dot(ground(points[1] - from), ahead) < 1.f)
        points.erase(points.begin() + 1);
    return points;
}

int RoutePlanner::bayNodeNear(const engine::Vec3& at) const {
    int goal = -1;
    float best = std::numeric_limits<float>::max();
    for (std::size_t n = 0; n < graph_.nodes().size(); ++n) {
        const auto& node = graph_.nodes()[n];
        if (!node.bay) continue;
        const float d = glm::distance(ground(node.lanePosition), ground(at));
        if (d < best) {
            best = d;
            goal = static_cast<int>(n);
        }
    }
    return goal;
}

Route RoutePlanner::toBay(const engine::Vec3& from, const engine::Vec3& forward, const engine::Vec3& bayPos,
                          const engine::Vec3& bayForward, float detectorAhead, float minTurnRadius) const {
    engine::Vec3 bayFwd = bayForward;
    bayFwd.y = 0.f;
    bayFwd = glm::normalize(bayFwd);
    // Where the bus must stand so that its stop detector is over the bay's centre.
    const engine::Vec3 stand = bayPos - bayFwd * detectorAhead;
    std::vector<engine::Vec3> lane = planTo(from, forward, bayNodeNear(bayPos), minTurnRadius);
    Route route;
    if (lane.size() < 2) return route;
    // The last lane point is the bay's node: come in straight along the bay instead.
    lane.pop_back();
    const engine::Vec3 approach = stand - bayFwd * kApproach;
    while (lane.size() > 1 && glm::dot(lane.back() - approach, bayFwd) > -2.f) lane.pop_back();
    for (const auto& p : lane) route.points.push_back(ground(p));
    route.points.push_back(ground(approach));
    route.points.push_back(ground(stand));
    route.points.push_back(ground(stand + bayFwd * kOverrun));
    route.overrun = kOverrun;
    route.stand = ground(stand);
    return route;
}

}  // namespace guidance
