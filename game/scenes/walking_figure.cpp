/*
 * Builds a pedestrian out of simple meshes and derives its appearance from a number. The look is
 * worked out first, by hashing the seed into palette and size choices, and is then passed in to
 * scale and colour the parts. Limbs hang from empty joint objects, and those joints are what the
 * walk component receives, so turning one carries everything below it.
 */
#include "game/scenes/walking_figure.h"

#include <array>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/contact_shade.h"
#include "game/effects/walk_cycle.h"
#include "game/scenes/shape.h"

namespace scenes {

namespace {
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

SceneObject& limb(engine::Scene& scene, SceneObject& parent, const char* name, engine::MeshKind kind,
                  const Vec3& at, const Vec3& size, const Vec3& colour) {
    return shape(scene, parent, name, kind, at, size, Vec4(colour, 1.f));
}

// Has a position but no mesh or size of its own, so a limb placed below it turns about the joint
// and not about its own middle.
SceneObject& pivot(engine::Scene& scene, SceneObject& parent, const char* name, const Vec3& at) {
    SceneObject& o = scene.create(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

constexpr std::array<Vec3, 4> kSkins{
    {{0.95f, 0.80f, 0.66f}, {0.85f, 0.64f, 0.48f}, {0.62f, 0.43f, 0.30f}, {0.42f, 0.29f, 0.20f}}};
constexpr std::array<Vec3, 4> kHair{
    {{0.12f, 0.09f, 0.07f}, {0.35f, 0.22f, 0.12f}, {0.80f, 0.66f, 0.36f}, {0.55f, 0.55f, 0.55f}}};
constexpr std::array<Vec3, 8> kTops{{{0.80f, 0.20f, 0.20f},
                                     {0.20f, 0.40f, 0.80f},
                                     {0.90f, 0.70f, 0.15f},
                                     {0.25f, 0.62f, 0.35f},
                                     {0.92f, 0.92f, 0.90f},
                                     {0.55f, 0.30f, 0.65f},
                                     {0.95f, 0.50f, 0.20f},
                                     {0.20f, 0.65f, 0.70f}}};
constexpr std::array<Vec3, 4> kTrousers{
    {{0.16f, 0.18f, 0.26f}, {0.30f, 0.30f, 0.32f}, {0.45f, 0.36f, 0.25f}, {0.10f, 0.10f, 0.12f}}};
}  // namespace

// Shoes are not picked and keep their default colour. Seed 0 keeps the hash at 0, so each pick
// gives 0: build 0.85, height 0.92, the first colour of each palette, and a bag.
FigureLook figureLook(std::uint32_t seed) {
    // A small integer hash: neighbouring seeds give unrelated looks.
    std::uint32_t h = seed * 2654435761u;
    // Each call changes the shared hash, so the order of the picks below is part of the result:
    // adding or moving one changes the figures that existing seeds give.
    auto pick = [&](std::uint32_t n) {
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        return h % n;
    };
    FigureLook look;
    constexpr std::array<float, 3> builds{0.85f, 1.f, 1.2f};
    look.build = builds[pick(3)];
    // Five steps, from 0.92 to 1.08.
    look.height = 0.92f + 0.04f * static_cast<float>(pick(5));
    look.skin = kSkins[pick(4)];
    look.hair = kHair[pick(4)];
    look.top = kTops[pick(8)];
    look.trousers = kTrousers[pick(4)];
    look.bag = pick(3) == 0;
    return look;
}

void walkingFigure(engine::Scene& scene, SceneObject& root, const FigureLook& look) {
    const float s = look.height, b = look.build;
    using engine::MeshKind;
    auto& walk = root.add<WalkCycle>();
    walk.stride = 0.7f * s;
    SceneObject* legs[2];
    SceneObject* arms[2];
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        // The joint height matches the leg: at height 1 the shoe's centre is 0.86 below the hip at
        // 0.9, and half its 0.08 thickness brings the sole to the ground.
        SceneObject& hip = pivot(scene, root, i == 0 ? "HipL" : "HipR", {side * 0.1f * b, 0.9f * s, 0.f});
        limb(scene, hip, "Leg", MeshKind::Box, {0.f, -0.42f * s, 0.f}, {0.15f * b, 0.84f * s, 0.17f},
             look.trousers);
        limb(scene, hip, "Shoe", MeshKind::Box, {0.f, -0.86f * s, 0.05f}, {0.15f * b, 0.08f, 0.28f},
             look.shoes);
        legs[i] = &hip;
        // 0.21 is half the body's width; the extra 0.06 leaves the arm, 0.05 to each side, just
        // clear of it.
        SceneObject& shoulder = pivot(scene, root, i == 0 ? "ShoulderL" : "ShoulderR",
                                      {side * (0.21f * b + 0.06f), 1.46f * s, 0.f});
        limb(scene, shoulder, "Arm", MeshKind::Box, {0.f, -0.29f * s, 0.f}, {0.1f, 0.6f * s, 0.11f},
             look.top);
        limb(scene, shoulder, "Hand", MeshKind::Box, {0.f, -0.62f * s, 0.f}, {0.09f, 0.1f, 0.09f}, look.skin);
        arms[i] = &shoulder;
    }
    limb(scene, root, "Hips", MeshKind::Box, {0.f, 0.94f * s, 0.f}, {0.38f * b, 0.16f * s, 0.22f},
         look.trousers);
    limb(scene, root, "Body", MeshKind::Box, {0.f, 1.22f * s, 0.f}, {0.42f * b, 0.5f * s, 0.24f * b},
         look.top);
    limb(scene, root, "Head", MeshKind::Capsule, {0.f, 1.63f * s, 0.f}, {0.21f, 0.11f * s, 0.22f}, look.skin);
    limb(scene, root, "Hair", MeshKind::Box, {0.f, 1.74f * s, -0.02f}, {0.22f, 0.07f, 0.23f}, look.hair);
    // The bag has no colour of its own and borrows the hair's.
    if (look.bag)
        limb(scene, root, "Bag", MeshKind::Box, {0.f, 1.2f * s, -0.2f * b}, {0.3f * b, 0.36f * s, 0.14f},
             look.hair);
    addContactShade(scene, root, 0.6f * b, 0.5f);
    walk.leftLeg = legs[0];
    walk.rightLeg = legs[1];
    walk.leftArm = arms[0];
    walk.rightArm = arms[1];
}

}  // namespace scenes
