#pragma once
#include <glm/vec2.hpp>
#include <vector>

namespace content {
class RoadGraph;
}

namespace traffic {

using Vec2 = glm::vec2;  // world X, Z

// The lanes cars drive, as plain geometry: straight lanes between junction mouths (a lane that
// meets a bay goes on in the next one), and the turns that join them across a junction square.
class LaneMap {
public:
    struct Lane {
        Vec2 start{0.f}, end{0.f}, dir{0.f};
        float length = 0.f;
        float speedLimit = 10.f;  // m/s
        int toJunction = -1;      // the junction at its end; -1 where the road goes straight on
        int next = -1;            // the lane that continues it when toJunction is -1
        int previous = -1;
        std::vector<int> turns;  // leaving its end, at a junction
        int reverse = -1;        // a lane of the same road the other way (for pulling round)
    };
    enum class TurnKind { Straight, Left, Right };
    struct Turn {
        int junction = -1;
        int from = -1, to = -1;  // lanes
        TurnKind kind = TurnKind::Straight;
        std::vector<Vec2> points;  // along the curve, both ends included
        std::vector<float> along;  // distance from the start at each point
        float length = 0.f;
    };
    struct Junction {
        Vec2 centre{0.f};
        std::vector<int> in;   // lanes arriving
        std::vector<int> out;  // lanes leaving
        bool lights = false;
    };

    // Every lane of the city: one per edge of the road graph.
    static LaneMap fromRoadGraph(const content::RoadGraph& graph);

    int addJunction(Vec2 centre);
    int addLane(Vec2 start, Vec2 end, int toJunction, float speedLimit);
    // `next` carries on where `lane` stops short of a junction.
    void link(int lane, int next);
    // Joins every lane arriving at a junction to every lane leaving it, except straight back.
    void buildTurns();
    // Pairs each lane with a lane of its road the other way, where there is one.
    void pairReverseLanes();
    // Lights on the junctions with four arms where at least one road is as fast as `fast`.
    void placeLights(float fast);

    const std::vector<Lane>& lanes() const { return lanes_; }
    const std::vector<Turn>& turns() const { return turns_; }
    const std::vector<Junction>& junctions() const { return junctions_; }
    const Lane& lane(int i) const { return lanes_[static_cast<std::size_t>(i)]; }
    const Turn& turn(int i) const { return turns_[static_cast<std::size_t>(i)]; }
    const Junction& junction(int i) const { return junctions_[static_cast<std::size_t>(i)]; }

    // Arm 0..3 of a junction for a direction pointing away from its centre: +x, -x, +z, -z.
    static int armOf(Vec2 outward);

    Vec2 lanePoint(int lane, float s) const;
    // Point and unit direction `s` metres along a turn.
    Vec2 turnPoint(int turn, float s, Vec2* direction = nullptr) const;
    // The lane within `reach` metres of a point that is nearest and runs most nearly along
    // `direction`, and the distance along it; -1 when there is none.
    int nearestLane(Vec2 point, Vec2 direction, float reach, float* s = nullptr) const;

private:
    std::vector<Lane> lanes_;
    std::vector<Turn> turns_;
    std::vector<Junction> junctions_;
};

// The driver's left of a ground direction (x, z), with +z ahead and +x on the right.
inline Vec2 leftOf(Vec2 d) { return {-d.y, d.x}; }

}  // namespace traffic
