/*
 * Builds bus stops out of simple shapes and joins them in pairs into a parking point with its
 * waiting passengers. A stop's root is first given its world position and rotation; the bay,
 * markings, shelter, sign and beacon then hang from it in local coordinates, with +Z along the
 * road and +X towards the pavement. A parking point builds its pickup stop, then its destination
 * stop, which it switches off, and last a passenger group that takes the pickup's pose. That order
 * fixes the child indices.
 */
#include "game/scenes/stop_builder.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/animator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/city_layout.h"
#include "game/scenes/shape.h"
#include "game/scenes/walking_figure.h"

namespace scenes {

namespace {

using content::CityLayout;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

// Makes one shape under `parent`, with position and size in the parent's frame. Only a `solid`
// piece gets a collider, so the others can be passed through. The renderer is used without a
// check, so `shape` must have attached one.
SceneObject& piece(engine::Scene& scene, SceneObject& parent, const char* name, engine::MeshKind kind,
                   const Vec3& at, const Vec3& size, const Vec4& colour, bool solid = false,
                   bool unlit = false) {
    SceneObject& o = shape(scene, parent, name, kind, at, size, colour);
    o.get<engine::MeshRenderer>()->unlit = unlit;
    if (solid) o.add<engine::BoxCollider>();
    return o;
}

// The four strips are centred on the bay's edges, so half of each strip's 0.2 width lies outside
// the bay. They are centred 0.03 above the stop's origin to stay clear of the surface below.
void markings(engine::Scene& scene, SceneObject& stop) {
    const Vec4 yellow{1.f, 0.82f, 0.1f, 1.f};
    const float hw = 0.5f * CityLayout::kBayWidth, hl = 0.5f * CityLayout::kBayLength;
    SceneObject& m = scene.create("Markings", &stop);
    piece(scene, m, "Left", engine::MeshKind::Box, {-hw, 0.03f, 0.f}, {0.2f, 0.02f, 2.f * hl}, yellow, false,
          true);
    piece(scene, m, "Right", engine::MeshKind::Box, {hw, 0.03f, 0.f}, {0.2f, 0.02f, 2.f * hl}, yellow, false,
          true);
    piece(scene, m, "Front", engine::MeshKind::Box, {0.f, 0.03f, hl}, {2.f * hw, 0.02f, 0.2f}, yellow, false,
          true);
    piece(scene, m, "Back", engine::MeshKind::Box, {0.f, 0.03f, -hl}, {2.f * hw, 0.02f, 0.2f}, yellow, false,
          true);
    // Chevrons down the middle point the way to face.
    for (int k = -2; k <= 2; ++k) {
        // `k` runs from -2 to 2, which puts the bars at z = -5, -2.5, 0, 2.5 and 5 whatever the
        // bay's length. Each place gets two bars, turned 35 degrees either way.
        SceneObject& c =
            piece(scene, m, "Arrow", engine::MeshKind::Box, {0.f, 0.03f, 2.5f * static_cast<float>(k)},
                  {1.6f, 0.02f, 0.25f}, yellow, false, true);
        c.transform().setLocalEulerAngles({0.f, 35.f, 0.f});
        SceneObject& d =
            piece(scene, m, "Arrow", engine::MeshKind::Box, {0.f, 0.03f, 2.5f * static_cast<float>(k)},
                  {1.6f, 0.02f, 0.25f}, yellow, false, true);
        d.transform().setLocalEulerAngles({0.f, -35.f, 0.f});
    }
}

void shelter(engine::Scene& scene, SceneObject& stop, const Vec4& accent) {
    // The kerb is this far to the right of the bay's centre line; the pavement lies beyond it.
    const float kerb = 0.5f * CityLayout::kRoadWidth - CityLayout::kLaneOffset;
    // Centre of the shelter: with a roof 1.8 wide, its near edge stays 1.95 beyond the kerb. The
    // back wall stands on the far side at +0.8 and the posts at -0.8, leaving the side towards the
    // bay open.
    const float x = kerb + 2.85f;
    SceneObject& s = scene.create("Shelter", &stop);
    s.transform().setLocalPosition({x, 0.f, 0.f});
    const Vec4 frame{0.25f, 0.28f, 0.32f, 1.f};
    piece(scene, s, "Roof", engine::MeshKind::Box, {0.f, 2.6f, 0.f}, {1.8f, 0.12f, 4.6f}, accent, true);
    piece(scene, s, "Back", engine::MeshKind::Box, {0.8f, 1.3f, 0.f}, {0.08f, 2.4f, 4.4f},
          Vec4(0.55f, 0.7f, 0.8f, 1.f), true);
    for (float z : {-2.2f, 2.2f})
        piece(scene, s, "Post", engine::MeshKind::Box, {-0.8f, 1.3f, z}, {0.1f, 2.6f, 0.1f}, frame, true);
    piece(scene, s, "Bench", engine::MeshKind::Box, {0.45f, 0.45f, 0.f}, {0.5f, 0.08f, 3.f}, frame);
    // A lit poster across the shelter's far end, its colours from where the stop stands.
    constexpr Vec4 kPosters[] = {{0.98f, 0.78f, 0.22f, 1.f},
                                 {0.35f, 0.78f, 0.95f, 1.f},
                                 {0.95f, 0.45f, 0.55f, 1.f},
                                 {0.55f, 0.90f, 0.45f, 1.f}};
    // This is the world position, so the stop must already have been placed when the shelter is
    // built; otherwise the poster would not depend on where it stands.
    const Vec3 at = stop.transform().position();
    // `fabs` comes before the cast because converting a negative float to an unsigned type is
    // undefined. A stop at x = 100, z = 50 gives 31 + 8.5 = 39.5, cut to 39, and 39 % 4 picks
    // poster 3.
    const auto pick = static_cast<std::size_t>(std::fabs(at.x * 0.31f + at.z * 0.17f)) % std::size(kPosters);
    piece(scene, s, "PosterFrame", engine::MeshKind::Box, {0.3f, 1.25f, 2.25f}, {1.f, 1.9f, 0.08f}, frame,
          true);
    // Slightly thicker than its frame, 0.1 against 0.08, so the poster stands 0.01 proud on both
    // faces and does not flicker against it.
    piece(scene, s, "Poster", engine::MeshKind::Box, {0.3f, 1.3f, 2.25f}, {0.86f, 1.6f, 0.1f}, kPosters[pick],
          false, true);

    SceneObject& sign = scene.create("Sign", &stop);
    // The sign stands 0.6 beyond the kerb and 1 short of the bay's front edge. Its plate is thin
    // in x, so the broad faces look across the road.
    sign.transform().setLocalPosition({kerb + 0.6f, 0.f, 0.5f * CityLayout::kBayLength - 1.f});
    piece(scene, sign, "Pole", engine::MeshKind::Cylinder, {0.f, 1.5f, 0.f}, {0.12f, 3.f, 0.12f}, frame,
          true);
    piece(scene, sign, "Plate", engine::MeshKind::Box, {0.f, 3.f, 0.f}, {0.08f, 0.7f, 0.7f}, accent, false,
          true);
}

}  // namespace

// `position` and `rotation` are in world space, whatever the parent's own pose. `bayTag` must not
// be null, as a `std::string` is built from it.
SceneObject& buildStop(engine::Scene& scene, SceneObject* parent, const char* name, const Vec3& position,
                       const engine::Quat& rotation, const char* bayTag) {
    SceneObject& stop = scene.create(name, parent);
    stop.transform().setPosition(position);
    stop.transform().setRotation(rotation);

    SceneObject& bay = scene.create("Bay", &stop);
    bay.setTag(bayTag);
    auto& trigger = bay.add<engine::BoxCollider>();
    // A slab over the whole bay, only 0.1 high; centred at 0.05, it rests on the stop's origin
    // plane rather than being half sunk below it.
    trigger.setSize({CityLayout::kBayWidth, 0.1f, CityLayout::kBayLength});
    trigger.setCenter({0.f, 0.05f, 0.f});
    trigger.setTrigger(true);

    // Compares the text, not the pointers. Any tag other than "StartPoint" gets the blue accent.
    const bool pickup = std::string(bayTag) == "StartPoint";
    const Vec4 accent = pickup ? Vec4(0.15f, 0.65f, 0.3f, 1.f) : Vec4(0.15f, 0.4f, 0.85f, 1.f);
    markings(scene, stop);
    shelter(scene, stop, accent);
    // A tall glow over the bay, to find it from afar.
    SceneObject& beacon = piece(scene, stop, "Beacon", engine::MeshKind::Cylinder, {0.f, 6.f, 0.f},
                                {1.2f, 12.f, 1.2f}, Vec4(accent.x, accent.y, accent.z, 0.35f), false, true);
    // The colour's alpha of 0.35 needs the transparent flag to show as see-through, and a glow
    // should throw no shadow.
    auto* glow = beacon.get<engine::MeshRenderer>();
    glow->transparent = true;
    glow->castShadows = false;
    return stop;
}

SceneObject& buildParkingPoint(engine::Scene& scene, SceneObject& parent, const char* name,
                               const Vec3& pickup, const engine::Quat& pickupRotation,
                               const Vec3& destination, const engine::Quat& destinationRotation) {
    SceneObject& point = scene.create(name, &parent);
    buildStop(scene, &point, "PickupStop", pickup, pickupRotation, "StartPoint");
    SceneObject& drop =
        buildStop(scene, &point, "DestinationStop", destination, destinationRotation, "EndPoint");
    // Switched off at its root, so the bay's trigger and the beacon go with the rest of the stop.
    drop.setActive(false);

    SceneObject& group = scene.create("Passengers", &point);
    group.setTag("Passengers");
    // Same pose as the pickup stop, so the passengers' local positions are in the stop's frame,
    // the one `kWaitingOffset` is measured in.
    group.transform().setPosition(pickup);
    group.transform().setRotation(pickupRotation);
    // Each stop's three people look their own, the same on every run.
    const auto cell = [](float v) { return static_cast<std::uint32_t>(static_cast<int>(v * 7.f)); };
    // Coordinates are cut to steps of 1/7, so x = 10 and x = 10.1 both give 70. The cast goes
    // through `int` because a negative float may not go straight to unsigned; the products then
    // wrap harmlessly. Passenger `i` uses `seed + i`.
    const std::uint32_t seed = cell(pickup.x) * 73856093u ^ cell(pickup.z) * 19349663u;
    for (int i = 0; i < 3; ++i) {
        SceneObject& p = scene.create("Passenger" + std::to_string(i), &group);
        p.setTag("Passengers");
        p.setLayer(engine::layers::Passengers);
        // The three stand in a line along the road, at z = 2, 0 and -2.
        p.transform().setLocalPosition({kWaitingOffset, 0.12f, 2.f - 2.f * static_cast<float>(i)});
        p.transform().setLocalEulerAngles({0.f, -90.f, 0.f});  // facing the road
        auto& box = p.add<engine::BoxCollider>();
        box.setSize({0.6f, 1.8f, 0.5f});
        // Half the box's height, so that it reaches from the feet up to 1.8.
        box.setCenter({0.f, 0.9f, 0.f});
        auto& body = p.add<engine::Rigidbody>();
        body.setMass(75.f);
        // A kinematic body is not moved by gravity or knocks, so the passengers stay where they
        // are put until code moves them.
        body.setKinematic(true);
        p.add<engine::Animator>();
        walkingFigure(scene, p, figureLook(seed + static_cast<std::uint32_t>(i)));
    }
    return point;
}

}  // namespace scenes
