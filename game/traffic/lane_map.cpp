/*
 * Builds the lane geometry from the road graph and answers position queries on it. fromRoadGraph
 * runs its steps in order of need: junctions, lanes, links between lanes, and then turns, reverse
 * lanes and lights. Lanes, turns and junctions name one another by index into three vectors, and
 * entries here are appended, not removed or reordered, so the indices stay good. The position
 * queries at the end read the map without changing it.
 */
#include "game/traffic/lane_map.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/content/city_layout.h"
#include "game/content/road_graph.h"

namespace traffic {

namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Where two lines cross; the midpoint of the ends when they run parallel.
Vec2 corner(Vec2 a, Vec2 da, Vec2 b, Vec2 db) {
    // Crossing both sides of a + da * s = b + db * u with db removes u and leaves s. With a =
    // (0,0), da = (1,0), b = (5,5) and db = (0,1), det is 1 and s is 5, so the corner is (5,0).
    const float det = cross(da, db);
    if (std::fabs(det) < 1e-3f) return 0.5f * (a + b);
    return a + da * (cross(b - a, db) / det);
}

// Ring roads are the fastest, the two avenues through the middle next, side streets slowest.
float speedOfRoad(const content::Junction& a, const content::Junction& b) {
    // Junctions with the same j lie on a road along X, and j is then the number of that road. If
    // last is 4, roads 0 and 4 get 12.5, road 2 gets 11, and roads 1 and 3 get 9.
    const bool alongX = a.j == b.j;
    const int line = alongX ? a.j : a.i;
    const int last = alongX ? content::CityLayout::kRows - 1 : content::CityLayout::kColumns - 1;
    if (line == 0 || line == last) return 12.5f;
    if (line == last / 2) return 11.f;
    return 9.f;
}

}  // namespace

int LaneMap::addJunction(Vec2 centre) {
    junctions_.push_back({centre, {}, {}, false});
    return static_cast<int>(junctions_.size()) - 1;
}

int LaneMap::addLane(Vec2 start, Vec2 end, int toJunction, float speedLimit) {
    Lane l;
    l.start = start;
    l.end = end;
    l.length = glm::length(end - start);
    // The lower bound gives a lane of no length a zero direction instead of a division by zero.
    l.dir = (end - start) / std::max(l.length, 1e-4f);
    l.toJunction = toJunction;
    l.speedLimit = speedLimit;
    lanes_.push_back(l);
    const int id = static_cast<int>(lanes_.size()) - 1;
    if (toJunction >= 0) junctions_[static_cast<std::size_t>(toJunction)].in.push_back(id);
    return id;
}

void LaneMap::link(int lane, int next) {
    // Both lanes must have been added already. Setting previous also tells buildTurns that the
    // second lane does not start at a junction.
    lanes_[static_cast<std::size_t>(lane)].next = next;
    lanes_[static_cast<std::size_t>(next)].previous = lane;
}

void LaneMap::buildTurns() {
    // A lane leaves the junction whose centre is nearest to its start, within a junction's reach.
    for (std::size_t l = 0; l < lanes_.size(); ++l) {
        // A lane that continues another starts partway along a road, so the links must be in place
        // before this runs. Junction centres at least 24 m apart ensure that a start lies within
        // reach of one junction at most.
        if (lanes_[l].previous >= 0) continue;
        for (std::size_t j = 0; j < junctions_.size(); ++j)
            if (glm::length(lanes_[l].start - junctions_[j].centre) < 12.f)
                junctions_[j].out.push_back(static_cast<int>(l));
    }
    for (std::size_t j = 0; j < junctions_.size(); ++j)
        for (int in : junctions_[j].in)
            for (int out : junctions_[j].out) {
                const Lane& a = lanes_[static_cast<std::size_t>(in)];
                const Lane& b = lanes_[static_cast<std::size_t>(out)];
                // A dot product under -0.7 means a change of heading of more than about 134
                // degrees.
                if (glm::dot(a.dir, b.dir) < -0.7f) continue;  // no U-turns
                Turn t;
                t.junction = static_cast<int>(j);
                t.from = in;
                t.to = out;
                // For unit directions this is the sine of the angle between them. From +z (0,1) to
                // +x (1,0) it is 0 * 0 - 1 * 1 = -1, a right turn; below 0.3, about 17 degrees,
                // the way counts as straight.
                const float c = cross(a.dir, b.dir);
                // With +x on the right of +z, a right turn makes the cross product negative.
                t.kind =
                    std::fabs(c) < 0.3f ? TurnKind::Straight : (c < 0.f ? TurnKind::Right : TurnKind::Left);
                // The curve is a quadratic Bezier whose control point is where the two lanes'
                // lines meet, so it leaves along one lane and arrives along the other without a
                // kink. For parallel lanes the control is the midpoint, which makes the curve a
                // straight line.
                const Vec2 control = corner(a.end, a.dir, b.start, b.dir);
                constexpr int kSteps = 8;
                for (int k = 0; k <= kSteps; ++k) {
                    const float u = static_cast<float>(k) / kSteps;
                    t.points.push_back((1 - u) * (1 - u) * a.end + 2 * u * (1 - u) * control +
                                       u * u * b.start);
                    // The sum of the chords up to this point. It has one entry per point and does
                    // not decrease, which the binary search in turnPoint needs.
                    t.along.push_back(k == 0 ? 0.f
                                             : t.along.back() + glm::length(t.points[k] - t.points[k - 1]));
                }
                t.length = t.along.back();
                turns_.push_back(std::move(t));
                lanes_[static_cast<std::size_t>(in)].turns.push_back(static_cast<int>(turns_.size()) - 1);
            }
}

void LaneMap::pairReverseLanes() {
    for (std::size_t a = 0; a < lanes_.size(); ++a)
        for (std::size_t b = 0; b < lanes_.size(); ++b) {
            const Lane& la = lanes_[a];
            const Lane& lb = lanes_[b];
            if (a == b || glm::dot(la.dir, lb.dir) > -0.99f) continue;
            // The other lane of the same stretch: beside it (a lane spacing to its left) and overlapping.
            const Vec2 mid = 0.5f * (la.start + la.end);
            const Vec2 rel = mid - lb.start;
            // The middle of lane a must lie beside lane b, within a metre of two lane offsets.
            // Pairs need not be mutual: if a 100 m lane faces pieces of 30 m and 70 m, both pieces
            // pair with it, but its own middle at 50 m falls beside the longer one.
            const float side = glm::dot(rel, leftOf(lb.dir));
            const float at = glm::dot(rel, lb.dir);
            if (std::fabs(side - 2.f * content::CityLayout::kLaneOffset) < 1.f && at > 0.f &&
                at < lb.length) {
                lanes_[a].reverse = static_cast<int>(b);
                break;
            }
        }
}

void LaneMap::placeLights(float fast) {
    for (Junction& j : junctions_) {
        if (j.in.size() < 4) continue;
        // One fast arriving lane is enough, so with a limit of 11 a crossing of two 9 m/s streets
        // stays without lights.
        j.lights = std::any_of(j.in.begin(), j.in.end(), [&](int l) { return lane(l).speedLimit >= fast; });
    }
}

LaneMap LaneMap::fromRoadGraph(const content::RoadGraph& graph) {
    LaneMap map;
    const auto& nodes = graph.nodes();
    // Bays get no junction, so node and junction numbers drift apart: a junction, a bay and a
    // junction map to 0, -1 and 1.
    std::vector<int> junctionOfNode(nodes.size(), -1);
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (!nodes[n].bay) junctionOfNode[n] = map.addJunction({nodes[n].position.x, nodes[n].position.z});
    const auto& edges = graph.edges();
    std::vector<int> laneOfEdge(edges.size(), -1);
    // The junctions at the two ends of an edge's road, for its speed.
    auto roadEnds = [&](const content::RoadGraph::Edge& e) {
        const auto& a = nodes[static_cast<std::size_t>(e.from)];
        const auto& b = nodes[static_cast<std::size_t>(e.to)];
        // A bay has no grid position of its own, so the junctions that its site names stand in for
        // it.
        const content::Junction ja = a.bay ? a.site.from : a.junction;
        const content::Junction jb = b.bay ? b.site.to : b.junction;
        return speedOfRoad(ja, jb);
    };
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const auto& edge = edges[e];
        laneOfEdge[e] = map.addLane({edge.laneStart.x, edge.laneStart.z}, {edge.laneEnd.x, edge.laneEnd.z},
                                    junctionOfNode[static_cast<std::size_t>(edge.to)], roadEnds(edge));
    }
    // A second pass, because a link needs the numbers of both lanes and the next one may come
    // later in the edge list.
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (junctionOfNode[static_cast<std::size_t>(edges[e].to)] >= 0) continue;
        for (int next : graph.outEdges(edges[e].to))
            map.link(laneOfEdge[e], laneOfEdge[static_cast<std::size_t>(next)]);
    }
    map.buildTurns();
    map.pairReverseLanes();
    map.placeLights(11.f);
    return map;
}

int LaneMap::armOf(Vec2 outward) {
    // The larger component decides and ties go to X: (3,-4) gives arm 3, and (2,2) gives arm 0.
    if (std::fabs(outward.x) >= std::fabs(outward.y)) return outward.x > 0.f ? 0 : 1;
    return outward.y > 0.f ? 2 : 3;
}

Vec2 LaneMap::lanePoint(int l, float s) const {
    const Lane& a = lane(l);
    return a.start + a.dir * s;
}

Vec2 LaneMap::turnPoint(int t, float s, Vec2* direction) const {
    const Turn& turn = this->turn(t);
    // Finds the first point beyond s; the clamp keeps k - 1 and k valid for s before the start or
    // past the end. With distances 0, 2, 4 and s = 3, k is 2 and f is 0.5, halfway along the
    // second piece.
    const auto it = std::upper_bound(turn.along.begin(), turn.along.end(), s);
    const std::size_t k =
        std::clamp<std::size_t>(static_cast<std::size_t>(it - turn.along.begin()), 1, turn.points.size() - 1);
    const Vec2 a = turn.points[k - 1], b = turn.points[k];
    const float span = std::max(turn.along[k] - turn.along[k - 1], 1e-4f);
    const float f = std::clamp((s - turn.along[k - 1]) / span, 0.f, 1.f);
    if (direction) *direction = glm::normalize(b - a);
    return a + (b - a) * f;
}

int LaneMap::nearestLane(Vec2 p, Vec2 direction, float reach, float* sOut) const {
    int best = -1;
    float bestDistance = 1e9f;
    for (std::size_t l = 0; l < lanes_.size(); ++l) {
        const Lane& a = lanes_[l];
        const float s = std::clamp(glm::dot(p - a.start, a.dir), 0.f, a.length);
        const float off = glm::length(p - (a.start + a.dir * s));
        if (off > reach) continue;
        // Near, and running the way the body points.
        const float d = off + 4.f * (1.f - glm::dot(a.dir, direction));
        // For a unit direction the penalty runs from 0 for the same way to 8 for the opposite way.
        // An oncoming lane 1 m off scores 9 and loses to a lane 3 m off that runs the right way.
        // The distance output is left alone when no lane is in reach.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(l);
            if (sOut) *sOut = s;
        }
    }
    return best;
}

}  // namespace traffic
