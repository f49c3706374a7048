#include "game/scenes/city_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/surface_detail.h"
#include "game/content/city_layout.h"
#include "game/content/palette.h"
#include "game/scenes/city_meshes.h"
#include "game/scenes/kerb_lines.h"
#include "game/scenes/parked_cars.h"
#include "game/scenes/shape.h"
#include "game/scenes/street_details.h"
#include "game/scenes/street_lamps.h"
#include "game/scenes/surface_patterns.h"

namespace scenes {

namespace {

using content::CityLayout;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kAsphalt{content::kAsphaltColour, 1.f};
constexpr Vec4 kJunction{0.21f, 0.22f, 0.24f, 1.f};
constexpr Vec4 kPavement{0.62f, 0.62f, 0.60f, 1.f};
constexpr Vec4 kKerbStone{0.80f, 0.80f, 0.77f, 1.f};
constexpr float kKerbWidth = 0.3f;
constexpr Vec4 kGrass{0.30f, 0.55f, 0.26f, 1.f};
constexpr float kKerbHeight = CityLayout::kKerbHeight;

// A box shape: drawn, and solid when asked.
SceneObject& block(engine::Scene& scene, SceneObject& parent, const char* name, const Vec3& centre,
                   const Vec3& size, const Vec4& colour, bool solid,
                   engine::MeshKind kind = engine::MeshKind::Box) {
    SceneObject& o = shape(scene, parent, name, kind, centre, size, colour);
    if (solid) o.add<engine::BoxCollider>();
    return o;
}

// One stretch of road: asphalt, a dashed centre line and solid edge lines; where it meets a
// junction, a zebra crossing, the stop line before it and a sign at the corner.
void stretch(engine::Scene& scene, SceneObject& group, const content::RoadPiece& r, bool stopAtMin,
             bool stopAtMax) {
    SceneObject& o = block(scene, group, "Road", {r.centre.x, 0.01f, r.centre.y}, {r.size.x, 1.f, r.size.y},
                           kAsphalt, false, engine::MeshKind::Plane);
    o.get<engine::MeshRenderer>()->castShadows = false;
    layDetail(o, Surface::Asphalt);
    const bool alongX = r.size.x > r.size.y;
    const float length = alongX ? r.size.x : r.size.y;
    auto at = [&](float along, float across) {
        return alongX ? Vec3(r.centre.x + along, 0.02f, r.centre.y + across)
                      : Vec3(r.centre.x + across, 0.02f, r.centre.y + along);
    };
    auto size = [&](float along, float across) {
        return alongX ? Vec3(along, 0.01f, across) : Vec3(across, 0.01f, along);
    };
    for (float s = -0.5f * length + kCrossingRoom + 1.f; s + 3.f < 0.5f * length - kCrossingRoom; s += 6.f)
        roadPaint(scene, group, at(s + 1.5f, 0.f), size(3.f, 0.15f));
    const float edge = 0.5f * CityLayout::kRoadWidth - 0.3f;
    for (float side : {-1.f, 1.f}) {
        roadPaint(scene, group, at(0.f, side * edge), size(length, 0.15f));
        if (!(side < 0.f ? stopAtMin : stopAtMax)) continue;
        // Stop line across the lane that arrives at this end (traffic keeps to the right).
        const float arriving = alongX ? -side : side;
        roadPaint(scene, group,
                  at(side * (0.5f * length - kCrossingRoom - 0.4f), arriving * CityLayout::kLaneOffset),
                  size(0.4f, CityLayout::kRoadWidth * 0.5f - 0.4f));
        crossing(scene, group, at(side * (0.5f * length - 0.5f * kCrossingRoom), 0.f), alongX);
        const Vec3 corner = at(side * (0.5f * length - kCrossingRoom - 2.f),
                               arriving * (0.5f * CityLayout::kRoadWidth + 0.7f));
        roadSign(scene, group, {corner.x, kKerbHeight, corner.z},
                 alongX ? (side > 0 ? 90.f : -90.f) : (side > 0 ? 0.f : 180.f),
                 (r.centre.x + r.centre.y) > 0.f);
    }
}

// The roads run on past the outermost junctions to the edge of the ground (west, east and
// north; the quay closes the south): dead ends, drawn as road so the bus never drives on sky.
std::vector<content::RoadPiece> stubs(const CityLayout& city) {
    // These pieces are not in city.roadPieces(), so loops over that list, such as the one planting
    // street trees, do not see them. Each must be longer than kRoadWidth, because stretch() reads
    // the direction from the longer side.
    std::vector<content::RoadPiece> out;
    const float half = 0.5f * CityLayout::kRoadWidth;
    const float west = city.junctionPosition({0, 0}).x - half;
    const float east = city.junctionPosition({CityLayout::kColumns - 1, 0}).x + half;
    const float north = city.junctionPosition({0, CityLayout::kRows - 1}).z + half;
    for (int j = 0; j < CityLayout::kRows; ++j) {
        const float z = city.junctionPosition({0, j}).z;
        out.push_back(
            {{0.5f * (city.minX() + west), z}, {west - city.minX(), CityLayout::kRoadWidth}, false});
        out.push_back(
            {{0.5f * (east + city.maxX()), z}, {city.maxX() - east, CityLayout::kRoadWidth}, false});
    }
    for (int i = 0; i < CityLayout::kColumns; ++i) {
        const float x = city.junctionPosition({i, 0}).x;
        out.push_back(
            {{x, 0.5f * (north + city.maxZ())}, {CityLayout::kRoadWidth, city.maxZ() - north}, false});
    }
    return out;
}

void roads(engine::Scene& scene, SceneObject& root, const CityLayout& city) {
    SceneObject& group = scene.create("Roads", &root);
    for (const content::RoadPiece& r : city.roadPieces()) {
        if (!r.junction) {
            stretch(scene, group, r, true, true);
            continue;
        }
        SceneObject& o = block(scene, group, "Junction", {r.centre.x, 0.01f, r.centre.y},
                               {r.size.x, 1.f, r.size.y}, kJunction, false, engine::MeshKind::Plane);
        o.get<engine::MeshRenderer>()->castShadows = false;
        layDetail(o, Surface::Asphalt);
    }
    // A stub's junction end is the one nearer the city's middle.
    for (const content::RoadPiece& r : stubs(city)) {
        const bool alongX = r.size.x > r.size.y;
        const float centre =
            alongX ? 0.5f * (city.minX() + city.maxX()) : 0.5f * (city.quayZ() + city.maxZ());
        const bool junctionAtMax = (alongX ? r.centre.x : r.centre.y) < centre;
        stretch(scene, group, r, !junctionAtMax, junctionAtMax);
    }
}

void tree(engine::Scene& scene, SceneObject& parent, const Vec3& at, float scale) {
    SceneObject& t = scene.create("Tree", &parent);
    t.transform().setLocalPosition(at);
    SceneObject& trunk =
        block(scene, t, "Trunk", {0.f, 1.5f * scale, 0.f}, {0.35f * scale, 3.f * scale, 0.35f * scale},
              Vec4(0.40f, 0.27f, 0.16f, 1.f), true, engine::MeshKind::Cylinder);
    (void)trunk;
    SceneObject& crown =
        block(scene, t, "Crown", {0.f, 4.2f * scale, 0.f}, {2.9f * scale, 3.1f * scale, 2.9f * scale},
              Vec4(0.20f, 0.48f, 0.21f, 1.f), false);
    crown.get<engine::MeshRenderer>()->setMesh(crownMesh());
    crown.get<engine::MeshRenderer>()->setFarMesh(crownMesh(true));
    // A smaller, lighter top off to one side (which side, from where the tree stands), so the
    // crowns along a street are not one shape repeated.
    const float turn = std::fmod(std::fabs(at.x * 0.71f + at.z * 1.37f), 6.2831853f);
    SceneObject& top = block(scene, t, "Crown",
                             {0.55f * scale * std::sin(turn), 5.25f * scale, 0.55f * scale * std::cos(turn)},
                             {2.f * scale, 2.1f * scale, 2.f * scale}, Vec4(0.26f, 0.56f, 0.26f, 1.f), false);
    top.get<engine::MeshRenderer>()->setMesh(crownMesh());
    top.get<engine::MeshRenderer>()->setFarMesh(crownMesh(true));
    top.get<engine::MeshRenderer>()->castShadows = false;  // the crown under it casts nearly the same
    // A volume the chase camera keeps out of; nothing collides with it.
    crown.setLayer(engine::layers::Foliage);
    auto& leaves = crown.add<engine::BoxCollider>();
    leaves.setSize({1.f, 1.f, 1.f});
    leaves.setTrigger(true);
}

void streetTrees(engine::Scene& scene, SceneObject& root, const CityLayout& city) {
    SceneObject& group = scene.create("StreetTrees", &root);
    const float off = 0.5f * CityLayout::kRoadWidth + 2.6f;
    for (const content::RoadPiece& r : city.roadPieces()) {
        if (r.junction) continue;
        const bool alongX = r.size.x > r.size.y;
        const float length = alongX ? r.size.x : r.size.y;
        for (float side : {-1.f, 1.f}) {
            // Clear of the junction corners, which a long bus sweeps as it turns.
            for (float s = -0.5f * length + 18.f; s <= 0.5f * length - 18.f; s += 11.f) {
                const Vec3 p = alongX ? Vec3(r.centre.x + s, kKerbHeight, r.centre.y + side * off)
                                      : Vec3(r.centre.x + side * off, kKerbHeight, r.centre.y + s);
                if (p.z < city.quayZ() + 5.f) continue;  // the quay promenade stays open to the water
                if (city.nearAnyBay(p, 14.f)) continue;
                // The size comes from the position and not from a random generator, so adding or
                // removing one tree leaves the others unchanged. It runs from 0.9 to just under
                // 1.2: at x = 10, z = 20 the sum is 5.9, the remainder 2.9 and the scale 1.19.
                tree(scene, group, p, 0.9f + 0.1f * std::fmod(std::fabs(p.x * 0.37f + p.z * 0.11f), 3.f));
            }
        }
    }
}

using Area = PlanArea;

// What a building's walls are of: the detail laid on them and their two tints.
struct Finish {
    Surface surface;
    Vec4 tints[2];
};
constexpr Finish kFinishes[] = {
    {Surface::Stone, {{0.86f, 0.82f, 0.72f, 1.f}, {0.78f, 0.72f, 0.62f, 1.f}}},
    {Surface::Render, {{0.60f, 0.68f, 0.62f, 1.f}, {0.62f, 0.66f, 0.72f, 1.f}}},
    {Surface::Brick, {{0.80f, 0.56f, 0.40f, 1.f}, {0.72f, 0.52f, 0.44f, 1.f}}},
};

void building(engine::Scene& scene, SceneObject& parent, std::mt19937& rng, const Area& a, float litWindows) {
    std::uniform_real_distribution<float> height(9.f, 42.f), hue(0.f, 1.f);
    const float h = height(rng);
    const float t = hue(rng);
    const Vec3 centre{0.5f * (a.x0 + a.x1), kKerbHeight + 0.5f * h, 0.5f * (a.z0 + a.z1)};
    // Stone, render or brick, each in two tints; which tint, from where the building stands, so
    // that the city's dice (and with it every building's height) stay as they were.
    const Finish& finish = kFinishes[t < 0.33f ? 0 : t < 0.66f ? 1 : 2];
    const bool other = std::fmod(std::fabs(centre.x * 0.37f + centre.z * 0.61f), 2.f) < 1.f;
    const Vec4 wall = finish.tints[other ? 0 : 1];
    const Vec3 size{a.x1 - a.x0, h, a.z1 - a.z0};
    layDetail(block(scene, parent, "Building", centre, size, wall, true), finish.surface);
    facade(scene, parent, rng, centre, size, litWindows);
    // A cornice round the roof, lighter than the wall, its underside in shade seen from the street:
    // the block ends as a building and not as a box. Drawn first, it hides the wall and roof under it.
    SceneObject& cornice =
        block(scene, parent, "Cornice", {centre.x, kKerbHeight + h - 0.25f, centre.z},
              {size.x + 0.6f, 0.7f, size.z + 0.6f}, Vec4(glm::mix(Vec3(wall), Vec3(1.f), 0.35f), 1.f), false);
    auto* trim = cornice.get<engine::MeshRenderer>();
    trim->drawOrder = -1;
    trim->castShadows = false;  // the wall under it casts nearly the same shadow
    block(scene, parent, "RoofTop", {centre.x, kKerbHeight + h + 0.4f, centre.z},
          {size.x * 0.4f, 0.8f, size.z * 0.4f}, Vec4(0.35f, 0.35f, 0.36f, 1.f), false);
}

void park(engine::Scene& scene, SceneObject& parent, const Area& a) {
    const Vec3 c{0.5f * (a.x0 + a.x1), kKerbHeight, 0.5f * (a.z0 + a.z1)};
    block(scene, parent, "Fountain", {c.x, kKerbHeight + 0.4f, c.z}, {8.f, 0.8f, 8.f},
          Vec4(0.7f, 0.7f, 0.72f, 1.f), true, engine::MeshKind::Cylinder);
    // Its top ends 0.845 m above the pavement, just over the fountain's 0.8 m, so the water shows
    // and does not flicker against the stone.
    block(scene, parent, "Pool", {c.x, kKerbHeight + 0.82f, c.z}, {7.f, 0.05f, 7.f},
          Vec4(0.25f, 0.5f, 0.75f, 1.f), false, engine::MeshKind::Cylinder);
    // A three by three grid without its middle, where the fountain stands, gives eight trees. The
    // offsets are shares of the park's size, so the ring grows with the block.
    for (float dx : {-0.32f, 0.f, 0.32f})
        for (float dz : {-0.32f, 0.f, 0.32f})
            if (dx != 0.f || dz != 0.f)
                tree(scene, parent, {c.x + dx * (a.x1 - a.x0), kKerbHeight, c.z + dz * (a.z1 - a.z0)}, 1.2f);
}

// The pavement of a block as solid boxes, the lay-bys beside it cut out: column by column
// along X, the spans along Z that no lay-by takes, neighbouring columns that match joined.
void pavement(engine::Scene& scene, SceneObject& group, const Area& a,
              const std::vector<content::LayBy>& cuts) {
    constexpr float kEps = 0.01f;
    std::vector<Area> holes;
    std::vector<float> xs{a.x0, a.x1};
    for (const content::LayBy& l : cuts) {
        const Area h{
            std::max(a.x0, l.centre.x - 0.5f * l.size.x), std::min(a.x1, l.centre.x + 0.5f * l.size.x),
            std::max(a.z0, l.centre.y - 0.5f * l.size.y), std::min(a.z1, l.centre.y + 0.5f * l.size.y)};
        if (h.x1 - h.x0 < kEps || h.z1 - h.z0 < kEps) continue;
        holes.push_back(h);
        xs.push_back(h.x0);
        xs.push_back(h.x1);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [&](float p, float q) { return q - p < kEps; }), xs.end());
    using Spans = std::vector<std::pair<float, float>>;
    auto spans = [&](float x0, float x1) {
        Spans out{{a.z0, a.z1}};
        for (const Area& h : holes) {
            if (h.x1 <= x0 + kEps || h.x0 >= x1 - kEps) continue;
            Spans left;
            for (const auto& [z0, z1] : out) {
                if (h.z0 > z0 + kEps) left.push_back({z0, std::min(z1, h.z0)});
                if (h.z1 < z1 - kEps) left.push_back({std::max(z0, h.z1), z1});
            }
            out = left;
        }
        return out;
    };
    float from = xs.front();
    Spans current = spans(xs[0], xs[1]);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const bool last = i + 1 == xs.size();
        const Spans next = last ? Spans{} : spans(xs[i], xs[i + 1]);
        if (!last && next == current) continue;
        // Solid: a wheel that climbs the kerb feels a small bump.
        for (const auto& [z0, z1] : current)
            layDetail(
                block(scene, group, "Pavement", {0.5f * (from + xs[i]), 0.5f * kKerbHeight, 0.5f * (z0 + z1)},
                      {xs[i] - from, kKerbHeight, z1 - z0}, kPavement, true),
                Surface::Paving);
        from = xs[i];
        current = next;
    }
    // A line of paler kerb stones along every edge the pavement shares with a road. Drawn
    // before the pavement, they take its place rather than lying on it.
    for (const KerbLine& k : kerbLines(a, holes)) {
        const engine::Vec2 mid = 0.5f * (k.from + k.to) + k.inward * (0.5f * kKerbWidth);
        const float length = glm::distance(k.from, k.to);
        const bool alongX = std::fabs(k.to.x - k.from.x) > std::fabs(k.to.y - k.from.y);
        SceneObject& kerb = block(scene, group, "Kerb", {mid.x, kKerbHeight + 0.004f, mid.y},
                                  alongX ? Vec3(length, 0.01f, kKerbWidth) : Vec3(kKerbWidth, 0.01f, length),
                                  kKerbStone, false);
        auto* r = kerb.get<engine::MeshRenderer>();
        r->drawOrder = -1;
        r->castShadows = false;
    }
}

void blocks(engine::Scene& scene, SceneObject& root, const CityLayout& city, float litWindows) {
    SceneObject& group = scene.create("Blocks", &root);
    std::mt19937 rng(20261223u);
    const std::vector<content::LayBy> layBys = city.layBys();
    const float half = 0.5f * CityLayout::kRoadWidth;
    std::vector<float> xs{city.minX()}, zs{};
    for (int i = 0; i < CityLayout::kColumns; ++i) {
        xs.push_back(city.junctionPosition({i, 0}).x - half);
        xs.push_back(city.junctionPosition({i, 0}).x + half);
    }
    xs.push_back(city.maxX());
    for (int j = 0; j < CityLayout::kRows; ++j) {
        zs.push_back(city.junctionPosition({0, j}).z - half);
        zs.push_back(city.junctionPosition({0, j}).z + half);
    }
    zs.push_back(city.maxZ());
    // The quay promenade between the southern road and the water.
    const float quayInner = zs.front();
    layDetail(
        block(scene, group, "Quay",
              {0.5f * (city.minX() + city.maxX()), 0.5f * kKerbHeight, 0.5f * (city.quayZ() + quayInner)},
              {city.maxX() - city.minX(), kKerbHeight, quayInner - city.quayZ()}, kPavement, true),
        Surface::Paving);
    for (std::size_t bx = 0; bx + 1 < xs.size(); bx += 2)
        for (std::size_t bz = 1; bz + 1 < zs.size(); bz += 2) {
            const Area a{xs[bx], xs[bx + 1], zs[bz], zs[bz + 1]};
            const Vec3 c{0.5f * (a.x0 + a.x1), 0.5f * kKerbHeight, 0.5f * (a.z0 + a.z1)};
            pavement(scene, group, a, layBys);
            const float p = CityLayout::kPavement;
            const Area inner{a.x0 + p, a.x1 - p, a.z0 + p, a.z1 - p};
            layDetail(block(scene, group, "Lawn", {c.x, kKerbHeight + 0.01f, c.z},
                            {inner.x1 - inner.x0, 1.f, inner.z1 - inner.z0}, kGrass, false,
                            engine::MeshKind::Plane),
                      Surface::Grass);
            // Pairs of xs from the second on and of zs from the first lie between roads i, i + 1.
            const content::Junction southWest{static_cast<int>(bx / 2) - 1, static_cast<int>(bz / 2)};
            if (city.isPark(southWest)) {
                park(scene, group, inner);
                continue;
            }
            // Up to two buildings a side, with a lane of lawn between them.
            const int nx = inner.x1 - inner.x0 > 45.f ? 2 : 1;
            const int nz = inner.z1 - inner.z0 > 45.f ? 2 : 1;
            const float gap = 4.f;
            const float wx =
                (inner.x1 - inner.x0 - gap * static_cast<float>(nx - 1)) / static_cast<float>(nx);
            const float wz =
                (inner.z1 - inner.z0 - gap * static_cast<float>(nz - 1)) / static_cast<float>(nz);
            for (int ix = 0; ix < nx; ++ix)
                for (int iz = 0; iz < nz; ++iz) {
                    const float x0 = inner.x0 + static_cast<float>(ix) * (wx + gap);
                    const float z0 = inner.z0 + static_cast<float>(iz) * (wz + gap);
                    building(scene, group, rng, {x0 + 1.f, x0 + wx - 1.f, z0 + 1.f, z0 + wz - 1.f},
                             litWindows);
                }
        }
}

SceneObject& waterfront(engine::Scene& scene, SceneObject& root, const CityLayout& city) {
    const float q = city.quayZ();
    const float width = city.maxX() - city.minX() + 200.f;
    const float cx = 0.5f * (city.minX() + city.maxX());
    const float surface = -1.5f;
    const float bed = -CityLayout::kWaterDepth - 4.f;
    // The quay wall and the bollards along its edge, with room between them to go over.
    block(scene, root, "QuayWall", {cx, -0.5f * CityLayout::kWaterDepth, q - 0.25f},
          {city.maxX() - city.minX(), CityLayout::kWaterDepth, 0.5f}, Vec4(0.45f, 0.42f, 0.38f, 1.f), true);
    for (float x = city.minX() + 6.f; x < city.maxX(); x += 14.f)
        block(scene, root, "Bollard", {x, kKerbHeight + 0.45f, q + 0.6f}, {0.4f, 0.9f, 0.4f},
              Vec4(0.15f, 0.15f, 0.16f, 1.f), true, engine::MeshKind::Cylinder);
    SceneObject& seabed = scene.create("Seabed", &root);
    seabed.transform().setLocalPosition({cx, bed - 0.5f, q - 150.f});
    seabed.add<engine::BoxCollider>().setSize({width, 1.f, 300.f});

    SceneObject& water = scene.create("Water", &root);
    water.setTag("Water");
    water.setLayer(engine::layers::Water);
    water.transform().setLocalPosition({cx, 0.f, q - 150.f});
    auto& volume = water.add<engine::BoxCollider>();
    volume.setSize({width, surface - bed, 300.f});
    volume.setCenter({0.f, 0.5f * (surface + bed), 0.f});
    volume.setTrigger(true);
    // Dark water that mirrors the sky: pale far off, where the look glances over it, deeper near.
    SceneObject& sheet = block(scene, water, "Surface", {0.f, surface, 0.f}, {width, 1.f, 300.f},
                               Vec4(0.04f, 0.17f, 0.28f, 0.88f), false);
    auto* mesh = sheet.get<engine::MeshRenderer>();
    mesh->setMesh(gridMesh());
    mesh->skyReflection = 0.75f;
    mesh->transparent = true;
    mesh->castShadows = false;
    // A few boats moored off the quay.
    for (float x : {-120.f, -30.f, 70.f, 150.f})
        block(scene, water, "Boat", {x, surface + 0.5f, 40.f + std::fmod(std::fabs(x), 30.f)},
              {4.f, 1.6f, 12.f}, Vec4(0.85f, 0.85f, 0.8f, 1.f), true);
    return water;
}

void edges(engine::Scene& scene, SceneObject& root, const CityLayout& city) {
    const Vec4 wall{0.5f, 0.47f, 0.42f, 1.f};
    const float h = 2.5f;
    const float midZ = 0.5f * (city.quayZ() + city.maxZ());
    const float depth = city.maxZ() - city.quayZ();
    for (SceneObject* o :
         {&block(scene, root, "WallWest", {city.minX() - 0.5f, 0.5f * h, midZ}, {1.f, h, depth}, wall, true),
          &block(scene, root, "WallEast", {city.maxX() + 0.5f, 0.5f * h, midZ}, {1.f, h, depth}, wall, true),
          &block(scene, root, "WallNorth", {0.5f * (city.minX() + city.maxX()), 0.5f * h, city.maxZ() + 0.5f},
                 {city.maxX() - city.minX() + 2.f, h, 1.f}, wall, true)})
        layDetail(*o, Surface::Stone);
}

// Beyond the edge walls the town goes on, to be seen and not reached: fields of ground out to past
// the draw distance and buildings behind each wall where a street ends, so that no street ends in
// a wall with nothing behind it. Only there: a software rasteriser pays for every triangle in
// view, hidden or not, and elsewhere the city's own buildings hide them.
void outskirts(engine::Scene& scene, SceneObject& root, const CityLayout& city, float litWindows) {
    SceneObject& group = scene.create("Outskirts", &root);
    const Vec4 field{0.34f, 0.44f, 0.29f, 1.f};
    constexpr float kOut = 500.f;
    const float z0 = city.quayZ(), z1 = city.maxZ() + 1.f, x0 = city.minX() - 1.f, x1 = city.maxX() + 1.f;
    for (const Area& a : {Area{x0 - kOut, x0, z0, z1 + kOut}, Area{x1, x1 + kOut, z0, z1 + kOut},
                          Area{x0, x1, z1, z1 + kOut}})
        block(scene, group, "Field", {0.5f * (a.x0 + a.x1), 0.f, 0.5f * (a.z0 + a.z1)},
              {a.x1 - a.x0, 1.f, a.z1 - a.z0}, field, false, engine::MeshKind::Plane)
            .get<engine::MeshRenderer>()
            ->castShadows = false;
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> width(16.f, 30.f), gap(2.f, 7.f), depth(16.f, 28.f),
        back(5.f, 14.f), height(12.f, 46.f), tint(0.f, 1.f);
    constexpr float kStreetEnd = 35.f;  // how far to either side of a street's line a lot is built
    std::vector<float> columns, rows;   // the streets' lines along z and along x
    for (int i = 0; i < CityLayout::kColumns; ++i) columns.push_back(city.junctionPosition({i, 0}).x);
    for (int j = 0; j < CityLayout::kRows; ++j) rows.push_back(city.junctionPosition({0, j}).z);
    // Lots side by side from `from` to `to` (along x or along z), set back from `wall` on its `out`
    // side; built where one of the `streets` ends at the wall.
    const auto row = [&](bool alongX, float from, float to, float wall, float out,
                         const std::vector<float>& streets) {
        for (float at = from; at < to;) {
            const float w = width(rng), d = depth(rng), h = height(rng);
            const float across = wall + out * (back(rng) + 0.5f * d);
            const float mid = at + 0.5f * w;
            const Vec3 centre = alongX ? Vec3(mid, 0.5f * h, across) : Vec3(across, 0.5f * h, mid);
            const Vec3 size = alongX ? Vec3(w, h, d) : Vec3(d, h, w);
            const Finish& finish = kFinishes[static_cast<std::size_t>(tint(rng) * 2.999f)];
            const Vec4 colour = finish.tints[tint(rng) < 0.5f ? 0 : 1];
            if (std::any_of(streets.begin(), streets.end(),
                            [&](float line) { return line > at - kStreetEnd && line < at + w + kStreetEnd; }))
                farBuilding(scene, group, centre, size, colour, litWindows > 0.f);
            at += w + gap(rng);
        }
    };
    row(false, z0 + 8.f, z1 + 30.f, x0, -1.f, rows);
    row(false, z0 + 8.f, z1 + 30.f, x1, 1.f, rows);
    row(true, x0 - 30.f, x1 + 30.f, z1, 1.f, columns);
}

}  // namespace

SceneObject& buildCity(engine::Scene& scene, const CityLayout& city, float litWindows) {
    SceneObject& root = scene.create("City");
    auto& detail = root.add<engine::SurfaceDetail>();
    detail.patterns = cityPatterns();
    detail.fadeDistance = 40.f;  // as far as the chase camera sees a slab or a brick
    SceneObject& ground = scene.create("Ground", &root);
    ground.setTag("Ground");
    const Vec3 centre{0.5f * (city.minX() + city.maxX()), -0.5f * CityLayout::kWaterDepth,
                      0.5f * (city.quayZ() + city.maxZ())};
    ground.transform().setLocalPosition(centre);
    ground.add<engine::BoxCollider>().setSize(
        {city.maxX() - city.minX(), CityLayout::kWaterDepth, city.maxZ() - city.quayZ()});
    roads(scene, root, city);
    blocks(scene, root, city, litWindows);
    streetTrees(scene, root, city);
    edges(scene, root, city);
    outskirts(scene, root, city, litWindows);
    buildStreetLamps(scene, root, city);
    buildParkedCars(scene, root, city);
    return waterfront(scene, root, city);
}

}  // namespace scenes
