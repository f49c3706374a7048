#include "game/traffic/car_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/contact_shade.h"
#include "game/traffic/car_kind.h"
#include "game/traffic/merged_mesh.h"

namespace traffic {

namespace {

using engine::MeshKind;
using engine::Vec3;

constexpr float kClearance = 0.28f;
constexpr float kWheel = 0.62f;
constexpr Vec3 kDark{0.10f, 0.12f, 0.15f};  // tyres, bumpers and the glass
constexpr float kGlassSky = 0.4f;           // the share of the sky the glass mirrors
constexpr float kArchTint = 0.45f;          // the wheel arches, darker than the tyres in them
constexpr Vec3 kHubcap{0.62f, 0.64f, 0.67f};
constexpr Vec3 kFrontPlate{0.88f, 0.88f, 0.86f}, kRearPlate{0.92f, 0.80f, 0.22f};
constexpr Vec3 kHeadLens{0.92f, 0.90f, 0.80f}, kTailLens{0.80f, 0.06f, 0.05f};

// Seen from ahead, a car's flanks lean in: the body's a little toward the belt line, the cabin's
// more toward the roof. The share of the width a height keeps.
float widthShare(float y, float belt, float roof) {
    constexpr float kBodyLean = 0.06f, kCabinLean = 0.12f, kShoulder = 0.35f;
    if (y <= belt) return 1.f - kBodyLean * glm::smoothstep(belt - kShoulder, belt, y);
    return 1.f - kBodyLean - kCabinLean * std::min((y - belt) / std::max(roof - belt, 0.01f), 1.f);
}

// The parts made to lean in, each face's normal worked out again from its leaning corners.
std::shared_ptr<const engine::Mesh> leaningIn(const engine::Mesh& upright, float belt, float roof) {
    engine::Mesh m = upright;
    std::vector<Vec3> was(m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        engine::MeshVertex& v = m.vertices[i];
        v.position.x *= widthShare(v.position.y, belt, roof);
        was[i] = v.normal;
        v.normal = Vec3(0.f);
    }
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        Vec3 n = glm::cross(m.vertices[b].position - m.vertices[a].position,
                            m.vertices[c].position - m.vertices[a].position);
        if (glm::dot(n, was[a] + was[b] + was[c]) < 0.f) n = -n;  // still facing out
        for (const std::uint32_t i : {a, b, c}) m.vertices[i].normal += n;
    }
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const float length = glm::length(m.vertices[i].normal);
        m.vertices[i].normal = length > 1e-8f ? m.vertices[i].normal / length : was[i];
    }
    return std::make_shared<const engine::Mesh>(std::move(m));
}

struct KindMeshes {
    std::shared_ptr<const engine::Mesh> paint, glass, dark, lamps;
    std::shared_ptr<const engine::Mesh> farDark;  // the tyres, bumpers and lamps only
};

// A car's head and tail lamps at its corners, in their lenses' colours, standing `proud` out of
// the body's ends and `grown` a little larger.
std::vector<MeshPart> lampParts(const CarKind& k, float proud, float grown) {
    const float y = kClearance + 0.7f * k.bodyHeight, x = 0.5f * k.width - 0.22f, z = 0.5f * k.length + proud;
    std::vector<MeshPart> parts;
    for (const float side : {-1.f, 1.f}) {
        parts.push_back({MeshKind::Box, {side * x, y, z}, Vec3(0.3f, 0.13f, 0.04f) * grown, {}, kHeadLens});
        parts.push_back({MeshKind::Box, {side * x, y, -z}, Vec3(0.26f, 0.13f, 0.04f) * grown, {}, kTailLens});
    }
    return parts;
}

KindMeshes meshesOf(int kind) {
    static std::array<KindMeshes, kCarKinds.size()> cache;
    KindMeshes& m = cache[static_cast<std::size_t>(kind)];
    if (m.paint) return m;
    const CarKind& k = kCarKinds[static_cast<std::size_t>(kind)];
    // The side view: a body with a sloped nose and rounded ends, and on it a cabin whose
    // windscreen and rear window lean in (a van's less than a car's).
    const float half = 0.5f * k.length, floor = kClearance, belt = kClearance + k.bodyHeight;
    const float roofY = belt + k.cabinHeight;
    const float cabinLength = k.length * k.cabinLength;
    const float cabinZ = -k.length * k.cabinShift;
    const bool boxy = k.cabinLength > 0.7f;
    const float screenRake = k.cabinHeight * (boxy ? 0.25f : 0.6f);
    const float rearRake = k.cabinHeight * (boxy ? 0.1f : 0.35f);
    const float back = cabinZ - 0.5f * cabinLength, front = cabinZ + 0.5f * cabinLength;
    const engine::Mesh body = engine::MeshFactory::prism({{-half, floor + 0.12f},
                                                          {-half + 0.14f, floor},
                                                          {half - 0.14f, floor},
                                                          {half, floor + 0.12f},
                                                          {half, belt - 0.16f},
                                                          {half - 0.4f, belt},
                                                          {-half + 0.12f, belt},
                                                          {-half, belt - 0.08f}});
    const engine::Mesh cabin = engine::MeshFactory::prism(
        {{back, belt - 0.02f}, {front, belt - 0.02f}, {front - screenRake, roofY}, {back + rearRake, roofY}});
    const float roofLength = front - screenRake - back - rearRake;
    const float roofZ = 0.5f * (front - screenRake + back + rearRake);
    std::vector<MeshPart> paint{
        {MeshKind::Box, {}, {k.width, 1.f, 1.f}, {}, Vec3(1.f), &body},
        {MeshKind::Box, {0.f, roofY + 0.03f, roofZ}, {k.width * 0.92f, 0.07f, roofLength + 0.08f}, {}},
        // Door mirrors at the foot of the windscreen.
        {MeshKind::Box,
         {-0.5f * k.width - 0.07f, belt + 0.14f, front - 0.25f * screenRake},
         {0.14f, 0.1f, 0.06f},
         {}},
        {MeshKind::Box,
         {0.5f * k.width + 0.07f, belt + 0.14f, front - 0.25f * screenRake},
         {0.14f, 0.1f, 0.06f},
         {}},
        // The pillar between the doors.
        {MeshKind::Box,
         {0.f, 0.5f * (belt + roofY), 0.5f * (back + rearRake + front - screenRake)},
         {k.width * 0.91f, k.cabinHeight, 0.1f},
         {}},
    };
    std::vector<MeshPart> glass{{MeshKind::Box, {}, {k.width * 0.9f, 1.f, 1.f}, {}, Vec3(1.f), &cabin}};
    if (boxy) {
        // A van's load space is panelled behind the front doors, with a window in each rear door.
        const float loadFront = front - screenRake - 0.75f;
        paint.push_back({MeshKind::Box,
                         {0.f, 0.5f * (belt + roofY), 0.5f * (back + loadFront)},
                         {k.width * 0.91f, k.cabinHeight, loadFront - back},
                         {}});
        for (const float side : {-1.f, 1.f})
            glass.push_back({MeshKind::Box,
                             {side * 0.22f * k.width, roofY - 0.3f, back - 0.01f},
                             {0.34f * k.width, 0.34f, 0.02f},
                             {}});
    }
    m.paint = leaningIn(*mergedMesh(paint), belt, roofY);
    m.glass = leaningIn(*mergedMesh(glass), belt, roofY);
    // Each axle: the tyres in dark arches cut into the body's sides, with pale hubcaps.
    const float axle = 0.5f * k.length - 0.75f;
    std::vector<MeshPart> dark, farDark;
    for (const float z : {axle, -axle}) {
        const Vec3 at{0.f, 0.5f * kWheel, z};
        const Vec3 across{0.f, 0.f, 90.f};
        dark.push_back({MeshKind::Cylinder,
                        at,
                        {kWheel + 0.16f, k.width + 0.01f, kWheel + 0.16f},
                        across,
                        Vec3(kArchTint)});
        farDark.push_back({MeshKind::Cylinder, at, {kWheel, k.width + 0.06f, kWheel}, across});
        dark.push_back({MeshKind::Cylinder, at, {0.34f, k.width + 0.08f, 0.34f}, across, kHubcap / kDark});
    }
    for (const float end : {1.f, -1.f})
        farDark.push_back({MeshKind::Box,
                           {0.f, kClearance + 0.2f, end * (0.5f * k.length + 0.02f)},
                           {k.width * 0.9f, 0.18f, 0.06f},
                           {}});
    // Number plates over the bumpers, white ahead and yellow behind.
    for (const auto& [end, colour] : {std::pair{1.f, kFrontPlate}, std::pair{-1.f, kRearPlate}})
        dark.push_back({MeshKind::Box,
                        {0.f, kClearance + 0.35f, end * (0.5f * k.length + 0.01f)},
                        {0.52f, 0.11f, 0.03f},
                        {},
                        colour / kDark});
    // Head and tail lamps at the corners: parts of the dark mesh brightened to their lenses'
    // colours, so a car reads front from back at a glance for no draw more.
    for (MeshPart lamp : lampParts(k, 0.01f, 1.f)) {
        lamp.tint /= kDark;
        farDark.push_back(lamp);
    }
    m.farDark = mergedMesh(farDark);
    dark.insert(dark.end(), farDark.begin(), farDark.end());
    m.dark = mergedMesh(dark);
    // Lit, the same lamps a little proud of the lenses.
    m.lamps = mergedMesh(lampParts(k, 0.02f, 1.04f));
    return m;
}

}  // namespace

engine::SceneObject& buildCarModel(engine::Scene& scene, engine::SceneObject& parent, int kind, int colour) {
    const CarKind& k = kCarKinds[static_cast<std::size_t>(kind)];
    const KindMeshes meshes = meshesOf(kind);
    engine::SceneObject& root = scene.create(k.name, &parent);
    auto& paint = root.add<engine::MeshRenderer>();
    paint.setMesh(meshes.paint);
    paint.color = k.palette[static_cast<std::size_t>(colour) % k.palette.size()];
    for (const auto& [name, mesh, far, sky] :
         {std::tuple{"Glass", meshes.glass, std::shared_ptr<const engine::Mesh>(), kGlassSky},
          std::tuple{"Wheels", meshes.dark, meshes.farDark, 0.f}}) {
        auto& r = scene.create(name, &root).add<engine::MeshRenderer>();
        r.setMesh(mesh);
        r.setFarMesh(far);
        r.color = engine::Vec4(kDark, 1.f);
        r.skyReflection = sky;
    }
    addContactShade(scene, root, k.width, k.length);
    return root;
}

void addCarLamps(engine::Scene& scene, engine::SceneObject& car, int kind) {
    engine::SceneObject& lamps = scene.create("Lamps", &car);
    auto& r = lamps.add<engine::MeshRenderer>();
    r.setMesh(meshesOf(kind).lamps);
    r.unlit = true;
    r.castShadows = false;
    r.receiveShadows = false;
}

void addCarCollider(engine::SceneObject& car, int kind) {
    const CarKind& k = kCarKinds[static_cast<std::size_t>(kind)];
    const float height = kClearance + k.bodyHeight + k.cabinHeight;
    auto& box = car.add<engine::BoxCollider>();
    box.setSize({k.width, height, k.length});
    // Raised by half its height so that its underside is on the ground: 1.68 m tall for the
    // hatchback, centred at 0.84 m.
    box.setCenter({0.f, 0.5f * height, 0.f});
}

}  // namespace traffic
