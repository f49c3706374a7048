/*
 * Builds a directed graph of the junction grid and its bays, then answers nearest-node, look-ahead
 * and shortest-route queries on it. Nodes, edges and the per-node lists of outgoing edges refer to
 * each other by index, so their order must not change after build. Route queries share one search,
 * distancesFrom, which runs afresh on each call. Routes come back as node indices, which
 * laneWaypoints turns into points along the lanes.
 */
#include "game/content/road_graph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>
#include <utility>

namespace content {

namespace {

bool sameSegment(const LaneSite& a, const LaneSite& b) { return a.from == b.from && a.to == b.to; }
// The tolerance lets a site listed in both sets, or computed with slight rounding, match one node.
bool sameSite(const LaneSite& a, const LaneSite& b) {
    return sameSegment(a, b) && std::fabs(a.fraction - b.fraction) < 1e-4f;
}
float groundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

// Grows out_ together with nodes_, so that a node's index is valid in both.
int RoadGraph::addNode(Node node) {
    nodes_.push_back(node);
    out_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
}

// The two nodes must lie apart on the ground, since the direction is divided by their distance.
// The length runs between centre-line positions, so it includes the half junction squares that the
// lane's end points leave out; route lengths therefore count the way across a junction.
void RoadGraph::addEdge(int from, int to) {
    const Node& a = nodes_[static_cast<std::size_t>(from)];
    const Node& b = nodes_[static_cast<std::size_t>(to)];
    engine::Vec3 d = b.position - a.position;
    d.y = 0.f;
    const float len = glm::length(d);
    const engine::Vec3 dir = d / len;
    const engine::Vec3 offset = rightOf(dir) * CityLayout::kLaneOffset;
    // A lane runs from junction mouth to junction mouth, so that the points of a route turn
    // forward through a junction square rather than doubling back at its centre.
    const float mouth = 0.5f * CityLayout::kRoadWidth;
    const engine::Vec3 start = a.position + dir * (a.bay ? 0.f : mouth) + offset;
    const engine::Vec3 end = b.position - dir * (b.bay ? 0.f : mouth) + offset;
    edges_.push_back({from, to, len, start, end});
    out_[static_cast<std::size_t>(from)].push_back(static_cast<int>(edges_.size()) - 1);
}

RoadGraph RoadGraph::build(const CityLayout& city) {
    RoadGraph g;
    // Matches the order of the loops below, row by row. Junctions must be added before any bay, or
    // these indices would point at the wrong nodes.
    auto junctionNode = [](const Junction& j) { return j.j * CityLayout::kColumns + j.i; };
    for (int j = 0; j < CityLayout::kRows; ++j)
        for (int i = 0; i < CityLayout::kColumns; ++i) {
            Node n;
            n.position = n.lanePosition = city.junctionPosition({i, j});
            n.junction = {i, j};
            g.addNode(n);
        }

    std::vector<LaneSite> bays;
    // A site used by both sets, or twice in one, gets a single node. Otherwise two nodes would
    // share a place and the edge between them would have next to no length.
    for (const auto* set : {&city.levelOneSet, &city.cityWideSet})
        for (const ParkingPointPlan& p : *set)
            for (const LaneSite& s : {p.pickup, p.destination})
                if (std::none_of(bays.begin(), bays.end(), [&](const LaneSite& b) { return sameSite(b, s); }))
                    bays.push_back(s);
    std::vector<int> bayIds;
    for (const LaneSite& s : bays) {
        Node n;
        const engine::Vec3 a = city.junctionPosition(s.from), b = city.junctionPosition(s.to);
        // Kept on the centre line so that edges run parallel to the road; addEdge adds the lane
        // offset itself.
        n.position = a + (b - a) * s.fraction;
        n.lanePosition = city.position(s);
        n.bay = true;
        n.site = s;
        bayIds.push_back(g.addNode(n));
    }

    // Each directed road: junction, its bays in order along it, the next junction.
    for (int j = 0; j < CityLayout::kRows; ++j)
        for (int i = 0; i < CityLayout::kColumns; ++i) {
            const Junction from{i, j};
            // The reverse direction of a road is handled when the loop reaches its other end. A
            // bay whose ends are not grid neighbours matches none of these roads and stays without
            // edges.
            const Junction next[] = {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}};
            for (const Junction& to : next) {
                if (!city.validJunction(to)) continue;
                std::vector<std::pair<float, int>> along;
                for (std::size_t b = 0; b < bays.size(); ++b)
                    if (bays[b].from == from && bays[b].to == to)
                        along.emplace_back(bays[b].fraction, bayIds[b]);
                // Orders the bays by fraction so the chain runs forward. Bays at 0.7 and 0.2 give
                // junction to 0.2, 0.2 to 0.7, and 0.7 to the next junction: three edges.
                std::sort(along.begin(), along.end());
                int last = junctionNode(from);
                for (const auto& [fraction, id] : along) {
                    g.addEdge(last, id);
                    last = id;
                }
                g.addEdge(last, junctionNode(to));
            }
        }
    return g;
}

int RoadGraph::nearestNode(const engine::Vec3& world) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        // Measured to the centre line, so bays facing each other across a road can tie; the lower
        // index then wins.
        const float d = groundDistance(nodes_[n].position, world);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(n);
        }
    }
    return best;
}

int RoadGraph::bayNode(const LaneSite& site) const {
    for (std::size_t n = 0; n < nodes_.size(); ++n)
        if (nodes_[n].bay && sameSite(nodes_[n].site, site)) return static_cast<int>(n);
    return -1;
}

int RoadGraph::nodeAhead(const LaneSite& site) const {
    int best = -1;
    // Starts above any fraction along a road, which runs from 0 to 1, so the first bay ahead is
    // accepted.
    float bestFraction = 2.f;
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        const Node& node = nodes_[n];
        // From 0.3, with bays at 0.2, 0.5 and 0.8, the one at 0.5 is chosen. A bay at exactly the
        // site's own fraction does not count as ahead.
        if (node.bay && sameSegment(node.site, site) && node.site.fraction > site.fraction &&
            node.site.fraction < bestFraction) {
            best = static_cast<int>(n);
            bestFraction = node.site.fraction;
        }
    }
    if (best >= 0) return best;
    // Bay nodes are skipped because their junction field is never filled in by build.
    for (std::size_t n = 0; n < nodes_.size(); ++n)
        if (!nodes_[n].bay && nodes_[n].junction == site.to) return static_cast<int>(n);
    return -1;
}

// Dijkstra's search over the whole graph. Unreached nodes keep an infinite distance and a previous
// of -1, as does the start's previous. An invalid start leaves every distance infinite, so callers
// treat it as unreachable.
std::vector<float> RoadGraph::distancesFrom(int from, std::vector<int>* previous) const {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> dist(nodes_.size(), inf);
    if (previous) previous->assign(nodes_.size(), -1);
    if (from < 0 || static_cast<std::size_t>(from) >= nodes_.size()) return dist;
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[static_cast<std::size_t>(from)] = 0.f;
    open.push({0.f, from});
    while (!open.empty()) {
        const auto [d, n] = open.top();
        open.pop();
        // The queue can't lower an entry's distance, so a shorter way pushes a second one. This
        // drops the outdated entry when it surfaces.
        if (d > dist[static_cast<std::size_t>(n)]) continue;
        for (int e : out_[static_cast<std::size_t>(n)]) {
            const Edge& edge = edges_[static_cast<std::size_t>(e)];
            const float nd = d + edge.length;
            if (nd < dist[static_cast<std::size_t>(edge.to)]) {
                dist[static_cast<std::size_t>(edge.to)] = nd;
                if (previous) (*previous)[static_cast<std::size_t>(edge.to)] = n;
                open.push({nd, edge.to});
            }
        }
    }
    return dist;
}

std::vector<int> RoadGraph::shortestRoute(int from, int to) const {
    std::vector<int> previous;
    const std::vector<float> dist = distancesFrom(from, &previous);
    if (to < 0 || static_cast<std::size_t>(to) >= nodes_.size() ||
        std::isinf(dist[static_cast<std::size_t>(to)]))
        return {};
    std::vector<int> route;
    // Walks back from the goal until the start's previous of -1 ends the loop. A route from a node
    // to itself holds that one node, so an empty result always means unreachable.
    for (int n = to; n >= 0; n = previous[static_cast<std::size_t>(n)]) route.push_back(n);
    std::reverse(route.begin(), route.end());
    return route;
}

// Returns 0 for a node to itself, so callers must test for a negative value, not for zero.
float RoadGraph::routeLength(int from, int to) const {
    const std::vector<float> dist = distancesFrom(from, nullptr);
    if (to < 0 || static_cast<std::size_t>(to) >= nodes_.size() ||
        std::isinf(dist[static_cast<std::size_t>(to)]))
        return -1.f;
    return dist[static_cast<std::size_t>(to)];
}

// A route of n linked nodes gives 2 * (n - 1) points, so a single node gives none. At a bay one
// edge ends where the next starts, so that point appears twice in a row.
std::vector<engine::Vec3> RoadGraph::laneWaypoints(const std::vector<int>& route) const {
    std::vector<engine::Vec3> points;
    for (std::size_t k = 0; k + 1 < route.size(); ++k)
        for (int e : out_[static_cast<std::size_t>(route[k])]) {
            const Edge& edge = edges_[static_cast<std::size_t>(e)];
            if (edge.to != route[k + 1]) continue;
            points.push_back(edge.laneStart);
            points.push_back(edge.laneEnd);
            break;
        }
    return points;
}

}  // namespace content
