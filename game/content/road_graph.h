#pragma once
#include <vector>

#include "engine/core/math.h"
#include "game/content/city_layout.h"

namespace content {

// The city's roads as a directed graph: a node at every junction and at every bay, an edge
// for each lane between neighbouring nodes (driving on the right, so each road carries one
// edge each way). The autopilot plans its way to the current bay on it; the mini-map draws
// its roads from the same layout.
class RoadGraph {
public:
    struct Node {
        engine::Vec3 position;      // on the road's centre line (junction centre or beside the bay)
        engine::Vec3 lanePosition;  // where a bus stands: the lane centre (junctions: the centre)
        bool bay = false;
        Junction junction;  // junction nodes: which one
        LaneSite site;      // bay nodes: where
    };
    struct Edge {
        int from = -1;
        int to = -1;
        float length = 0.f;
        // The right-hand lane from node `from` to node `to`: from the mouth of a junction (where
        // the road meets the junction square) or the bay's centre, to the next such point.
        engine::Vec3 laneStart;
        engine::Vec3 laneEnd;
    };

    // Junctions, then the bays of both parking-point sets.
    static RoadGraph build(const CityLayout& city);

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Edge>& edges() const { return edges_; }
    // Indices into edges() leaving a node.
    const std::vector<int>& outEdges(int node) const { return out_[static_cast<std::size_t>(node)]; }

    // The node closest to a world point (ground distance), or -1 for an empty graph.
    int nearestNode(const engine::Vec3& world) const;
    // The node of a bay at this site, or -1.
    int bayNode(const LaneSite& site) const;
    // The first node met driving on from a place in a lane (a bay further along, or the
    // junction the lane leads to).
    int nodeAhead(const LaneSite& site) const;

    // Shortest route by lane length, both ends included; empty when `to` cannot be reached.
    std::vector<int> shortestRoute(int from, int to) const;
    // Its length in metres, or a negative value when unreachable.
    float routeLength(int from, int to) const;
    // The lane points a driver follows along a route: each edge's start and end; between two
    // edges lies the junction square (or nothing, at a bay).
    std::vector<engine::Vec3> laneWaypoints(const std::vector<int>& route) const;

private:
    int addNode(Node node);
    void addEdge(int from, int to);
    std::vector<float> distancesFrom(int from, std::vector<int>* previous) const;

    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    std::vector<std::vector<int>> out_;
};

}  // namespace content
