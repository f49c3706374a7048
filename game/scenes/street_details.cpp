#include "game/scenes/street_details.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_transform.hpp>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/shape.h"

namespace scenes {

namespace {
using engine::Mat4;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kMetal{0.28f, 0.30f, 0.32f, 1.f};
// Dark glass that mirrors the sky: the reflection gives the windows their light.
constexpr Vec4 kGlass{0.05f, 0.07f, 0.10f, 1.f};
constexpr Vec4 kShopGlass{0.20f, 0.27f, 0.31f, 1.f};
constexpr float kGlassSky = 0.55f, kShopGlassSky = 0.3f;
constexpr std::array<Vec4, 5> kAwnings{{{0.80f, 0.22f, 0.20f, 1.f},
                                        {0.18f, 0.45f, 0.30f, 1.f},
                                        {0.92f, 0.70f, 0.20f, 1.f},
                                        {0.20f, 0.40f, 0.72f, 1.f},
                                        {0.90f, 0.90f, 0.86f, 1.f}}};

Mat4 placed(const Vec3& at, const Vec3& size) { return glm::scale(glm::translate(Mat4(1.f), at), size); }

// Meshes shared by every copy, so that the renderer draws all of them in one batch.
std::shared_ptr<const engine::Mesh> zebraMesh() {
    static const auto mesh = [] {
        engine::Mesh m;
        const engine::Mesh box = engine::MeshFactory::box();
        constexpr int kStripes = 8;
        for (int i = 0; i < kStripes; ++i)
            m.append(box, placed({-0.5f + (static_cast<float>(i) + 0.5f) / kStripes, 0.f, 0.f},
                                 {0.5f / kStripes, 1.f, 1.f}));
        return std::make_shared<const engine::Mesh>(std::move(m));
    }();
    return mesh;
}

// Faces of the unit box by bit: 1 +X, 2 -X, 4 +Y, 8 -Y, 16 +Z, 32 -Z. A facade needs only its
// outward faces: faces inside a building would be drawn for nothing.
constexpr unsigned kSides = 1 | 2 | 16 | 32;
engine::Mesh boxFaces(unsigned faces) {
    const engine::Mesh box = engine::MeshFactory::box();  // four corners and six indices a face
    engine::Mesh m;
    for (std::uint32_t f = 0; f < 6; ++f) {
        if (!(faces & (1u << f))) continue;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (std::uint32_t v = 0; v < 4; ++v) m.vertices.push_back(box.vertices[4 * f + v]);
        for (std::uint32_t i = 0; i < 6; ++i) m.indices.push_back(base + box.indices[6 * f + i] - 4 * f);
    }
    return m;
}

// `count` slices side by side along `axis` (0 x, 1 y, 2 z) of the unit box, each taking `share`
// of its slot and showing `faces`; built once for each kind.
std::shared_ptr<const engine::Mesh> rowOfSlices(int count, int axis, float share, unsigned faces) {
    static std::map<std::tuple<int, int, int, unsigned>, std::shared_ptr<const engine::Mesh>> made;
    auto& mesh = made[{count, axis, static_cast<int>(share * 1000.f), faces}];
    if (!mesh) {
        engine::Mesh m;
        const engine::Mesh slice = boxFaces(faces);
        for (int i = 0; i < count; ++i) {
            Vec3 at(0.f), size(1.f);
            at[axis] = -0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            size[axis] = share / static_cast<float>(count);
            m.append(slice, placed(at, size));
        }
        mesh = std::make_shared<const engine::Mesh>(std::move(m));
    }
    return mesh;
}

SceneObject& custom(engine::Scene& scene, SceneObject& parent, const char* name,
                    std::shared_ptr<const engine::Mesh> mesh, const Vec3& at, float yaw, const Vec3& size,
                    const Vec4& colour) {
    SceneObject& o = scene.create(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({0.f, yaw, 0.f});
    o.transform().setLocalScale(size);
    auto& r = o.add<engine::MeshRenderer>(engine::MeshKind::Custom, colour);
    r.setMesh(std::move(mesh));
    return o;
}

constexpr float kPillarPitch = 3.2f, kPillarShare = 0.55f / kPillarPitch;
constexpr float kUnbrokenBands = 150.f;  // metres

// The sides of a facade: the face's bit, the axis it faces along and the one its panes run along.
struct FacadeSide {
    unsigned face;
    int normal, along;
    float sign;
};
constexpr std::array<FacadeSide, 4> kFacadeSides{
    {{1, 0, 2, 1.f}, {2, 0, 2, -1.f}, {16, 2, 0, 1.f}, {32, 2, 0, -1.f}}};

int pillarsAlong(float length) { return std::max(1, static_cast<int>(length / kPillarPitch)); }

// Where pane `p` of a row of `length` with `pillars` pillars begins and ends: from a corner or a
// pillar's edge to the next pillar's edge or corner.
std::pair<float, float> paneSpan(int p, int pillars, float length) {
    if (pillars <= 0) return {-0.5f * length, 0.5f * length};  // no pillar: one pane across
    const float pitch = length / static_cast<float>(pillars), pillar = kPillarShare * pitch;
    const float from =
        p == 0 ? -0.5f * length : -0.5f * length + (static_cast<float>(p) - 0.5f) * pitch + 0.5f * pillar;
    const float to = p == pillars ? 0.5f * length
                                  : -0.5f * length + (static_cast<float>(p) + 0.5f) * pitch - 0.5f * pillar;
    return {from, to};
}

// A facade's window panes on the unit box: on every side, a band of panes on each of `floors`
// floors, taking `bandShare` of the floor's height, with gaps where the wall shows as pillars,
// `pillarsX` along the x sides and `pillarsZ` along the z sides (0: one pane across each floor).
// Nothing lies over the glass,
// so no pixel of it is shaded twice. Built once for each kind.
std::shared_ptr<const engine::Mesh> windowPanes(int floors, float bandShare, int pillarsX, int pillarsZ) {
    static std::map<std::tuple<int, int, int, int>, std::shared_ptr<const engine::Mesh>> made;
    auto& mesh = made[{floors, static_cast<int>(bandShare * 1000.f), pillarsX, pillarsZ}];
    if (mesh) return mesh;
    engine::Mesh m;
    for (const FacadeSide side : kFacadeSides) {
        const engine::Mesh face = boxFaces(side.face);
        const int pillars = side.along == 0 ? pillarsX : pillarsZ;
        for (int f = 0; f < floors; ++f) {
            const float y = -0.5f + (static_cast<float>(f) + 0.5f) / static_cast<float>(floors);
            for (int p = 0; p <= pillars; ++p) {
                const auto [from, to] = paneSpan(p, pillars, 1.f);
                Vec3 at(0.f, y, 0.f), extent(0.f, bandShare / static_cast<float>(floors), 0.f);
                at[side.normal] = 0.5f * side.sign;
                at[side.along] = 0.5f * (from + to);
                extent[side.along] = to - from;
                m.append(face, placed(at, extent));
            }
        }
    }
    mesh = std::make_shared<const engine::Mesh>(std::move(m));
    return mesh;
}

// The light behind a lit pane: mostly warm, now and then the cool light of a screen or a tube.
constexpr std::array<Vec3, 4> kWarmRooms{
    {{1.f, 0.82f, 0.52f}, {1.f, 0.74f, 0.42f}, {1.f, 0.88f, 0.66f}, {0.98f, 0.78f, 0.56f}}};
constexpr std::array<Vec3, 2> kCoolRooms{{{0.72f, 0.84f, 1.f}, {0.80f, 0.92f, 0.96f}}};

// Which panes of a building are lit is the building's own: a dice seeded by where it stands.
std::minstd_rand buildingDice(const Vec3& at) {
    const auto x = static_cast<std::uint32_t>(std::lround(at.x * 8.f));
    const auto z = static_cast<std::uint32_t>(std::lround(at.z * 8.f));
    return std::minstd_rand((x * 73856093u) ^ (z * 19349663u) ^ 0x5bd1e995u);
}

// The lit panes of a facade's windows, one mesh for the building: a pane between each two
// pillars, on every floor and side, just in front of the dark glass.
// Some buildings are busy and some asleep, some floors more than others; `share` is the
// street's average.
engine::Mesh litPanes(const Vec3& centre, const Vec3& size, float upper, int floors, float bandShare,
                      float share) {
    std::minstd_rand rng = buildingDice(centre);
    std::uniform_real_distribution<float> unit(0.f, 1.f), busy(0.35f, 1.65f), floorBusy(0.5f, 1.5f),
        brightness(0.72f, 1.f);
    const float building = busy(rng);
    const float slot = upper / static_cast<float>(floors);
    const float paneHeight = bandShare * slot - 0.2f, margin = 0.12f;
    engine::Mesh m;
    for (const FacadeSide side : kFacadeSides) {
        const engine::Mesh face = boxFaces(side.face);
        const float length = size[side.along];
        const int pillars = pillarsAlong(length);
        for (int f = 0; f < floors; ++f) {
            const float floorShare = std::min(share * building * floorBusy(rng), 0.95f);
            const float y = (static_cast<float>(f) + 0.5f) * slot - 0.5f * upper;
            for (int p = 0; p <= pillars; ++p) {
                const auto [from, to] = paneSpan(p, pillars, length);
                if (unit(rng) >= floorShare || to - from < 2.f * margin + 0.4f) continue;
                Vec3 at(0.f, y, 0.f), extent(0.01f, paneHeight, 0.01f);
                at[side.normal] = side.sign * (0.5f * size[side.normal] + 0.07f);
                at[side.along] = 0.5f * (from + to);
                extent[side.along] = to - from - 2.f * margin;
                const Vec3 room = unit(rng) < 0.12f ? kCoolRooms[rng() % kCoolRooms.size()]
                                                    : kWarmRooms[rng() % kWarmRooms.size()];
                const float light = brightness(rng);
                const std::size_t first = m.vertices.size();
                m.append(face, placed(at, extent));
                // The ceiling lamp lights a room's top more than its floor.
                for (std::size_t v = first; v < m.vertices.size(); ++v)
                    m.vertices[v].color = room * (light * (m.vertices[v].position.y > y ? 1.f : 0.8f));
            }
        }
    }
    // Grown pane by pane: the spare room would stay with the mesh for the whole level.
    m.vertices.shrink_to_fit();
    m.indices.shrink_to_fit();
    return m;
}
// A far building's lit rooms on the unit box: on each side and floor, a few of `kFarRooms` slots
// lit, the same for every far building with as many floors (seen from afar, nobody counts them).
constexpr int kFarRooms = 6;
std::shared_ptr<const engine::Mesh> farLitPanes(int floors, float bandShare) {
    static std::map<int, std::shared_ptr<const engine::Mesh>> made;
    auto& mesh = made[floors];
    if (mesh) return mesh;
    std::minstd_rand rng(static_cast<unsigned>(floors) * 2654435761u + 1u);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    engine::Mesh m;
    for (const FacadeSide side : kFacadeSides) {
        const engine::Mesh face = boxFaces(side.face);
        for (int f = 0; f < floors; ++f) {
            const float y = -0.5f + (static_cast<float>(f) + 0.5f) / static_cast<float>(floors);
            for (int r = 0; r < kFarRooms; ++r) {
                if (unit(rng) > 0.3f) continue;
                Vec3 at(0.f, y, 0.f), extent(0.f, 0.8f * bandShare / static_cast<float>(floors), 0.f);
                at[side.normal] = 0.502f * side.sign;  // just before the window band
                at[side.along] = -0.5f + (static_cast<float>(r) + 0.5f) / static_cast<float>(kFarRooms);
                extent[side.along] = 0.7f / static_cast<float>(kFarRooms);
                const std::size_t first = m.vertices.size();
                m.append(face, placed(at, extent));
                const Vec3 room = kWarmRooms[rng() % kWarmRooms.size()] * (0.75f + 0.25f * unit(rng));
                for (std::size_t v = first; v < m.vertices.size(); ++v) m.vertices[v].color = room;
            }
        }
    }
    mesh = std::make_shared<const engine::Mesh>(std::move(m));
    return mesh;
}
}  // namespace

void crossing(engine::Scene& scene, SceneObject& parent, const Vec3& at, bool roadAlongX) {
    auto& zebra = custom(scene, parent, "Crossing", zebraMesh(), {at.x, 0.021f, at.z},
                         roadAlongX ? 90.f : 0.f, {13.f, 0.01f, kCrossingRoom - 1.4f}, kRoadPaint);
    auto* r = zebra.get<engine::MeshRenderer>();
    r->unlit = true;
    r->drawOrder = -1;  // before the road it is painted on
    r->castShadows = false;
}

void roadSign(engine::Scene& scene, SceneObject& parent, const Vec3& foot, float yaw, bool blue) {
    SceneObject& sign = scene.create("RoadSign", &parent);
    sign.transform().setLocalPosition(foot);
    sign.transform().setLocalEulerAngles({0.f, yaw, 0.f});
    shape(scene, sign, "Post", engine::MeshKind::Cylinder, {0.f, 1.3f, 0.f}, {0.08f, 2.6f, 0.08f}, kMetal);
    // A disc facing along the sign's +Z: blue for a rule, red for a warning.
    SceneObject& plate =
        shape(scene, sign, "Plate", engine::MeshKind::Cylinder, {0.f, 2.5f, 0.05f}, {0.7f, 0.04f, 0.7f},
              blue ? Vec4(0.15f, 0.35f, 0.80f, 1.f) : Vec4(0.85f, 0.14f, 0.12f, 1.f));
    plate.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
}

void facade(engine::Scene& scene, SceneObject& parent, std::mt19937& rng, const Vec3& centre,
            const Vec3& size, float litShare) {
    const float base = centre.y - 0.5f * size.y, h = size.y;
    const float shopTop = 3.4f;
    // Each layer is drawn before the one it lies on: the lit panes, the windows and shop fronts,
    // then the wall, so that nothing hidden behind them is shaded.
    constexpr int kOnGlass = -2, kOnWall = -1;
    const auto layer = [](SceneObject& o, int order, float sky = 0.f) {
        auto* r = o.get<engine::MeshRenderer>();
        r->drawOrder = order;
        r->skyReflection = sky;
    };
    // Shop fronts all round at street level, under an awning of the shop's colour.
    layer(custom(scene, parent, "ShopFront", rowOfSlices(1, 1, 1.f, kSides),
                 {centre.x, base + 1.55f, centre.z}, 0.f, {size.x + 0.12f, 2.5f, size.z + 0.12f}, kShopGlass),
          kOnWall, kShopGlassSky);
    std::uniform_int_distribution<std::size_t> pick(0, kAwnings.size() - 1);
    custom(scene, parent, "Awning", rowOfSlices(1, 1, 1.f, kSides | 4),
           {centre.x, base + shopTop - 0.1f, centre.z}, 0.f, {size.x + 1.6f, 0.22f, size.z + 1.6f},
           kAwnings[pick(rng)]);
    // Windows: a band of dark panes on every floor, the wall showing between them as pillars.
    // Each is one object whose mesh is shared by every building with as many floors and panes.
    const float upper = h - shopTop;
    const float floorHeight = h > 30.f ? 4.f : 3.5f;
    const int floors = std::max(1, static_cast<int>((upper - 1.5f) / floorHeight));
    // Some buildings have low strip windows, some tall ones; the building's own, by where it stands.
    std::minstd_rand dice = buildingDice(centre + Vec3(0.37f, 0.f, 0.f));
    const float band = std::uniform_real_distribution<float>(1.2f, 2.1f)(dice);
    const float bandShare = band / floorHeight;
    const Vec3 middle{centre.x, base + shopTop + 0.5f * upper, centre.z};
    SceneObject& windows = custom(scene, parent, "Windows",
                                  windowPanes(floors, bandShare, pillarsAlong(size.x), pillarsAlong(size.z)),
                                  middle, 0.f, {size.x + 0.1f, upper, size.z + 0.1f}, kGlass);
    layer(windows, kOnWall, kGlassSky);
    // Far off, where a pillar is two or three pixels wide, each floor's band goes across unbroken.
    auto* glass = windows.get<engine::MeshRenderer>();
    glass->setFarMesh(windowPanes(floors, bandShare, 0, 0));
    glass->farDistance = kUnbrokenBands;
    if (litShare <= 0.f) return;
    engine::Mesh panes = litPanes(middle, size, upper, floors, bandShare, litShare);
    if (panes.vertices.empty()) return;
    SceneObject& lit =
        custom(scene, parent, "LitWindows", std::make_shared<const engine::Mesh>(std::move(panes)), middle,
               0.f, Vec3(1.f), Vec4(1.f));
    layer(lit, kOnGlass);
    auto* r = lit.get<engine::MeshRenderer>();
    r->unlit = true;
    r->castShadows = false;
    r->receiveShadows = false;
    lit.setActive(false);
}

void farBuilding(engine::Scene& scene, SceneObject& parent, const Vec3& centre, const Vec3& size,
                 const Vec4& wall, bool lit) {
    SceneObject& walls = shape(scene, parent, "FarBuilding", engine::MeshKind::Box, centre, size, wall);
    walls.get<engine::MeshRenderer>()->castShadows = false;
    const int floors = std::max(1, static_cast<int>((size.y - 2.f) / 3.5f));
    SceneObject& windows = custom(scene, parent, "FarWindows", windowPanes(floors, 0.45f, 0, 0),
                                  {centre.x, centre.y + 0.5f, centre.z}, 0.f,
                                  {size.x + 0.1f, size.y - 1.f, size.z + 0.1f}, kGlass);
    auto* glass = windows.get<engine::MeshRenderer>();
    glass->drawOrder = -1;  // before the wall it lies on
    glass->skyReflection = kGlassSky;
    glass->castShadows = false;
    if (!lit) return;
    SceneObject& rooms =
        custom(scene, parent, "LitWindows", farLitPanes(floors, 0.45f), {centre.x, centre.y + 0.5f, centre.z},
               0.f, {size.x + 0.1f, size.y - 1.f, size.z + 0.1f}, Vec4(1.f));
    auto* r = rooms.get<engine::MeshRenderer>();
    r->drawOrder = -2;  // before the glass it lies on
    r->unlit = true;
    r->castShadows = false;
    r->receiveShadows = false;
    rooms.setActive(false);  // until the hour lights them
}

}  // namespace scenes
