#pragma once
#include <vector>

#include "engine/core/math.h"

namespace content {

// A junction of the road grid by its column (x) and row (z).
struct Junction {
    int i = 0;
    int j = 0;
    bool operator==(const Junction&) const = default;
};

// A place in the right-hand lane of the road running from one junction to a neighbour,
// `fraction` of the way along. Spawn points and bays are given this way.
struct LaneSite {
    Junction from;
    Junction to;
    float fraction = 0.5f;
};

// One delivery: where the passengers wait and where they go.
struct ParkingPointPlan {
    LaneSite pickup;
    LaneSite destination;
};

// A straight stretch of road between two junctions (both directions), or a junction square.
struct RoadPiece {
    engine::Vec2 centre;  // world X, Z
    engine::Vec2 size;    // extent along world X and Z, metres
    bool junction = false;
};

// A lay-by cut into the pavement beside a road stretch, marked out in parking bays end to end.
// The lanes keep their full width: the road has no room for parked cars of its own.
struct LayBy {
    engine::Vec2 centre;   // world X, Z
    engine::Vec2 size;     // extent along world X and Z, metres
    engine::Vec2 outward;  // unit, from the road toward the back kerb
    int bays = 0;
    // The middle of bay k (0 at the lay-by's lowest X or Z), on the ground.
    engine::Vec3 bayCentre(int k) const;
    bool alongX() const { return outward.y != 0.f; }
    // On the ground within `margin` metres of the lay-by's floor.
    bool contains(const engine::Vec3& p, float margin = 0.f) const;
};

// The city: a grid of two-lane roads (driving on the right) on a raised ground slab whose
// south edge is a quay over open water. Everything here is plain numbers; the scene
// builder turns it into objects and the road graph into lanes.
class CityLayout {
public:
    static constexpr int kColumns = 5;           // junctions along X
    static constexpr int kRows = 5;              // junctions along Z
    static constexpr float kBlock = 80.f;        // metres between junction centres
    static constexpr float kRoadWidth = 14.f;    // kerb to kerb
    static constexpr float kKerbHeight = 0.12f;  // pavement above the road: the bus feels it as a bump
    static constexpr float kLaneOffset = 3.5f;   // lane centre from the road's centre line
    static constexpr float kPavement = 4.f;      // width of the pavement along each kerb
    static constexpr float kBayLength = 16.f;
    static constexpr float kBayWidth = 4.f;
    static constexpr float kLayByDepth = 2.3f;       // into the pavement, which keeps 1.7 m
    static constexpr float kParkingBayLength = 6.f;  // one parked car's bay
    static constexpr int kBaysPerLayBy = 5;
    static constexpr float kGroundMargin = 40.f;  // ground beyond the outer roads (not south)
    static constexpr float kWaterDepth = 4.f;     // the water surface below the quay

    engine::Vec3 junctionPosition(const Junction& j) const;
    bool validJunction(const Junction& j) const;
    bool adjacent(const Junction& a, const Junction& b) const;

    // Unit direction of travel of the site's lane.
    engine::Vec3 direction(const LaneSite& site) const;
    // The lane centre at the site, on the ground (y = 0).
    engine::Vec3 position(const LaneSite& site) const;
    // The yaw, in degrees, that turns an object's forward along the lane.
    float yaw(const LaneSite& site) const;
    engine::Quat rotation(const LaneSite& site) const;

    // Every road stretch and junction square, for the ground, the markings and the map.
    std::vector<RoadPiece> roadPieces() const;
    // The lay-bys with parked cars: on some of the streets, on either side but the quay's, and
    // no bay within kBayClearance of a stop's bay. Derived from the rest of the layout.
    static constexpr float kBayClearance = 22.f;
    std::vector<LayBy> layBys() const;
    // On the carriageway of some road (not the pavement).
    bool onRoad(const engine::Vec3& world) const;

    float minX() const;
    float maxX() const;
    float minZ() const;
    float maxZ() const;
    // The quay edge: the ground ends here and the water begins (toward -Z).
    float quayZ() const;

    // Spawn point of level k is entry k - 1.
    std::vector<LaneSite> spawnPoints;
    // The parking points of level 1, close to its spawn point.
    std::vector<ParkingPointPlan> levelOneSet;
    // The parking points of levels 2 to 20, spread over the city.
    std::vector<ParkingPointPlan> cityWideSet;
    // The blocks that are parks (a fountain among trees) instead of buildings, each named by
    // the junction at its south-west corner.
    std::vector<Junction> parks;
    bool isPark(const Junction& southWestCorner) const;
    // Whether `p` lies within `radius` metres (on the ground) of any stop's bay: kept clear of
    // trees, lamps and parked cars so a bus can pull in.
    bool nearAnyBay(const engine::Vec3& p, float radius) const;
};

// The city of the driving scene.
const CityLayout& cityLayout();

// The driver's right of a direction of travel on the ground (Transform::right() of an
// object facing that way).
engine::Vec3 rightOf(const engine::Vec3& direction);

}  // namespace content
