/*
 * Describes the city in grid terms and derives its geometry from that. build() fills in the
 * spawns, stops and parks once; junctionPosition() turns grid coordinates into metres, and
 * direction(), position() and yaw() build on it to place a LaneSite. roadPieces() cuts the grid
 * into junction squares and stretches; layBys() walks the stretches and leaves out bays that
 * nearAnyBay() finds close to a stop. A Vec2 on the ground holds world X and Z, so its y is a Z.
 */
#include "game/content/city_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/content/level_table.h"

namespace content {

namespace {

LaneSite site(int i0, int j0, int i1, int j1, float fraction) { return {{i0, j0}, {i1, j1}, fraction}; }

// Bays sit past the middle of their road: a bus that has just turned in has room to
// straighten before it, and room after it to reach the next junction.
constexpr float kBayAt = 0.6f;

CityLayout build() {
    CityLayout city;
    // Spawn points, one per level; each 16 m past a junction, heading along its lane.
    const int spawns[kLevelCount][4] = {
        {2, 1, 2, 2}, {0, 1, 0, 2}, {4, 1, 4, 0}, {1, 3, 2, 3}, {3, 0, 3, 1}, {0, 3, 0, 4}, {4, 2, 4, 3},
        {2, 4, 3, 4}, {1, 1, 2, 1}, {3, 3, 2, 3}, {0, 0, 1, 0}, {4, 4, 3, 4}, {2, 3, 1, 3}, {3, 1, 2, 1},
        {1, 4, 1, 3}, {4, 0, 4, 1}, {2, 0, 1, 0}, {0, 2, 0, 1}, {3, 2, 3, 3}, {4, 3, 4, 4},
    };
    // A fraction of 0.2 of an 80 m block is 16 m: level 1 starts from junction (2, 1) at z = -80
    // and stands at (3.5, 0, -64), facing +Z.
    for (const auto& s : spawns) city.spawnPoints.push_back(site(s[0], s[1], s[2], s[3], 0.2f));

    // Level 1: three short rounds around the centre, each pickup one block from the spawn.
    city.levelOneSet = {
        {site(2, 2, 2, 3, kBayAt), site(2, 3, 3, 3, kBayAt)},
        {site(2, 2, 3, 2, kBayAt), site(3, 2, 3, 1, kBayAt)},
        {site(2, 2, 1, 2, kBayAt), site(1, 2, 1, 3, kBayAt)},
    };
    // Levels 2 to 20: twelve rounds across the whole city, some along the quay.
    city.cityWideSet = {
        {site(0, 0, 0, 1, kBayAt), site(1, 2, 2, 2, kBayAt)},
        {site(4, 0, 3, 0, kBayAt), site(3, 1, 3, 2, kBayAt)},
        {site(1, 4, 2, 4, kBayAt), site(3, 3, 3, 4, kBayAt)},
        {site(4, 3, 4, 2, kBayAt), site(2, 1, 1, 1, kBayAt)},
        {site(1, 0, 2, 0, kBayAt), site(0, 2, 0, 3, kBayAt)},
        {site(2, 3, 2, 4, kBayAt), site(4, 4, 4, 3, kBayAt)},
        {site(3, 1, 4, 1, kBayAt), site(4, 3, 3, 3, kBayAt)},
        {site(0, 4, 0, 3, kBayAt), site(1, 2, 0, 2, kBayAt)},
        {site(3, 4, 2, 4, kBayAt), site(1, 1, 1, 0, kBayAt)},
        {site(4, 1, 4, 2, kBayAt), site(2, 2, 2, 1, kBayAt)},
        {site(1, 2, 1, 1, kBayAt), site(3, 2, 4, 2, kBayAt)},
        {site(0, 2, 1, 2, kBayAt), site(2, 4, 1, 4, kBayAt)},
    };
    // Two parks near the middle, where the level 1 rounds are driven.
    city.parks = {{1, 1}, {2, 2}};
    return city;
}

}  // namespace

const CityLayout& cityLayout() {
    static const CityLayout city = build();
    return city;
}

// Needs a direction with a horizontal part, since a zero or vertical one leaves a zero vector to
// normalise. Swapping the cross product's arguments would give the left side.
engine::Vec3 rightOf(const engine::Vec3& d) {
    // The engine's convention: with +Z forward and +Y up, +X is the driver's right.
    return glm::normalize(glm::cross(engine::Vec3(0.f, 1.f, 0.f), d));
}

engine::Vec3 CityLayout::junctionPosition(const Junction& j) const {
    // Centres the grid on the world origin: four gaps of 80 m between five columns run from x =
    // -160 to 160, which puts junction (2, 2) at the origin.
    const float x0 = -0.5f * kBlock * (kColumns - 1);
    const float z0 = -0.5f * kBlock * (kRows - 1);
    return {x0 + kBlock * static_cast<float>(j.i), 0.f, z0 + kBlock * static_cast<float>(j.j)};
}

bool CityLayout::validJunction(const Junction& j) const {
    return j.i >= 0 && j.i < kColumns && j.j >= 0 && j.j < kRows;
}

bool CityLayout::isPark(const Junction& southWestCorner) const {
    return std::find(parks.begin(), parks.end(), southWestCorner) != parks.end();
}

bool CityLayout::adjacent(const Junction& a, const Junction& b) const {
    return validJunction(a) && validJunction(b) && std::abs(a.i - b.i) + std::abs(a.j - b.j) == 1;
}

engine::Vec3 CityLayout::direction(const LaneSite& s) const {
    const engine::Vec3 d = junctionPosition(s.to) - junctionPosition(s.from);
    const float len = glm::length(d);
    // A site whose two junctions coincide has no direction; the +Z fallback avoids a division by
    // zero and gives rightOf() a usable vector.
    return len > 0.f ? d / len : engine::Vec3(0.f, 0.f, 1.f);
}

engine::Vec3 CityLayout::position(const LaneSite& s) const {
    const engine::Vec3 a = junctionPosition(s.from), b = junctionPosition(s.to);
    // From (2, 2) to (2, 3) at 0.6 this gives (3.5, 0, 48); the opposite lane has its right on the
    // other side, at x = -3.5.
    return a + (b - a) * s.fraction + rightOf(direction(s)) * kLaneOffset;
}

float CityLayout::yaw(const LaneSite& s) const {
    const engine::Vec3 d = direction(s);
    // Yaw is measured from +Z toward +X, hence x as the first argument: a lane along +Z gives 0,
    // +X gives 90 and -X gives -90.
    return glm::degrees(std::atan2(d.x, d.z));
}

engine::Quat CityLayout::rotation(const LaneSite& s) const {
    return engine::quatFromEuler({0.f, yaw(s), 0.f});
}

std::vector<RoadPiece> CityLayout::roadPieces() const {
    std::vector<RoadPiece> pieces;
    const float inner = kBlock - kRoadWidth;
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j) {
            const engine::Vec3 p = junctionPosition({i, j});
            pieces.push_back({{p.x, p.z}, {kRoadWidth, kRoadWidth}, true});
            // Each junction adds only its stretches toward +X and +Z, so no road is listed twice:
            // 25 squares and 40 stretches of 66 m. layBys() numbers the stretches in this order,
            // so changing it moves the lay-bys.
            if (i + 1 < kColumns) pieces.push_back({{p.x + 0.5f * kBlock, p.z}, {inner, kRoadWidth}, false});
            if (j + 1 < kRows) pieces.push_back({{p.x, p.z + 0.5f * kBlock}, {kRoadWidth, inner}, false});
        }
    return pieces;
}

bool CityLayout::onRoad(const engine::Vec3& w) const {
    for (const RoadPiece& r : roadPieces())
        if (std::fabs(w.x - r.centre.x) <= 0.5f * r.size.x && std::fabs(w.z - r.centre.y) <= 0.5f * r.size.y)
            return true;
    return false;
}

bool CityLayout::nearAnyBay(const engine::Vec3& p, float radius) const {
    // Covers the stops of both sets, whatever level is being played, so the clearance does not
    // depend on the current round.
    for (const auto* set : {&levelOneSet, &cityWideSet})
        for (const auto& plan : *set)
            for (const auto& s : {plan.pickup, plan.destination}) {
                const engine::Vec3 b = position(s);
                if (std::hypot(b.x - p.x, b.z - p.z) < radius) return true;
            }
    return false;
}

engine::Vec3 LayBy::bayCentre(int k) const {
    const engine::Vec2 axis = alongX() ? engine::Vec2(1.f, 0.f) : engine::Vec2(0.f, 1.f);
    const float length = alongX() ? size.x : size.y;
    // The half steps to the middle of a bay: in a lay-by of two bays, 12 m long, bay 0 lies 3 m
    // before the centre and bay 1 lies 3 m after it.
    const engine::Vec2 c =
        centre + axis * (-0.5f * length + CityLayout::kParkingBayLength * (static_cast<float>(k) + 0.5f));
    return {c.x, 0.f, c.y};
}

bool LayBy::contains(const engine::Vec3& p, float margin) const {
    return std::fabs(p.x - centre.x) <= 0.5f * size.x + margin &&
           std::fabs(p.z - centre.y) <= 0.5f * size.y + margin;
}

std::vector<LayBy> CityLayout::layBys() const {
    std::vector<LayBy> out;
    const float kerb = 0.5f * kRoadWidth;
    const float lineUp = kParkingBayLength * static_cast<float>(kBaysPerLayBy);
    int stretch = 0;
    for (const RoadPiece& r : roadPieces()) {
        if (r.junction) continue;
        // Counted before the side filters, so a stretch's number depends only on the road grid;
        // counting later would change which streets get lay-bys.
        ++stretch;
        const bool alongX = r.size.x > r.size.y;
        const engine::Vec2 axis = alongX ? engine::Vec2(1.f, 0.f) : engine::Vec2(0.f, 1.f);
        for (float side : {-1.f, 1.f}) {
            const engine::Vec2 outward = alongX ? engine::Vec2(0.f, side) : engine::Vec2(side, 0.f);
            const engine::Vec2 middle = r.centre + outward * (kerb + 0.5f * kLayByDepth);
            // The quay promenade stays whole; and only some streets, in no visible pattern.
            if (middle.y < quayZ() + kPavement) continue;
            // Remainders 0 to 3 keep the side, 4 to 6 drop it. Stretch 2 gives 10 % 7 = 3 on its
            // low-X side, which is kept, and 13 % 7 = 6 on the other, which is dropped.
            if ((stretch * 5 + (side > 0.f ? 3 : 0)) % 7 >= 4) continue;
            // Runs of bays clear of the stops; a lone bay is not worth the cut.
            auto flush = [&](int first, int count) {
                if (count < 2) return;
                // Turns bay indices into metres from the middle of the stretch: first = 2 and
                // count = 3 start at -15 + 12 = -3 and run 18 m, so the centre is at 6.
                const float from = -0.5f * lineUp + kParkingBayLength * static_cast<float>(first);
                const float length = kParkingBayLength * static_cast<float>(count);
                LayBy l;
                l.centre = middle + axis * (from + 0.5f * length);
                l.size = alongX ? engine::Vec2(length, kLayByDepth) : engine::Vec2(kLayByDepth, length);
                l.outward = outward;
                l.bays = count;
                out.push_back(l);
            };
            int first = 0, count = 0;
            for (int k = 0; k < kBaysPerLayBy; ++k) {
                const engine::Vec2 c =
                    middle + axis * (-0.5f * lineUp + kParkingBayLength * (static_cast<float>(k) + 0.5f));
                // A bay too near a stop closes the current run. With bay 2 blocked, bays 0 to 1
                // and 3 to 4 become two lay-bys; with bay 1 blocked, bay 0 is dropped and bays 2
                // to 4 remain.
                if (nearAnyBay({c.x, 0.f, c.y}, kBayClearance)) {
                    flush(first, count);
                    first = k + 1;
                    count = 0;
                } else {
                    ++count;
                }
            }
            // The last run has no blocked bay after it to close it, so it is written out here.
            flush(first, count);
        }
    }
    return out;
}

float CityLayout::minX() const { return junctionPosition({0, 0}).x - 0.5f * kRoadWidth - kGroundMargin; }
float CityLayout::maxX() const {
    return junctionPosition({kColumns - 1, 0}).x + 0.5f * kRoadWidth + kGroundMargin;
}
// The south side takes no ground margin: land ends at -160 - 7 - 4 = -171, while the other three
// sides reach 160 + 7 + 40 = 207 m from the origin.
float CityLayout::minZ() const { return quayZ(); }
float CityLayout::maxZ() const {
    return junctionPosition({0, kRows - 1}).z + 0.5f * kRoadWidth + kGroundMargin;
}
float CityLayout::quayZ() const { return junctionPosition({0, 0}).z - 0.5f * kRoadWidth - kPavement; }

}  // namespace content
