/*
 * Draws the crowd as simple jointed figures, one per person id, and keeps them in step with it.
 * Each call of sync marks the figures whose people are still there, makes missing ones through
 * figureFor, moves and poses those that changed, then destroys the rest. The meshes are built once
 * and shared by all figures; only the colours, picked from a person's look, differ. A figure
 * stores the stride it was last drawn with, which lets sync tell a changed pose from an old one.
 */
#include "game/traffic/pedestrian_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/contact_shade.h"
#include "game/traffic/crowd.h"
#include "game/traffic/merged_mesh.h"

namespace traffic {

namespace {

using engine::MeshKind;
using engine::Vec3;
using engine::Vec4;

constexpr float kHip = 0.9f;        // m above the pavement
constexpr float kPavement = 0.12f;  // the kerb's height
constexpr float kFar = 70.f;        // m from the bus
// With a leg 0.9 m long, the foot reaches about 0.9 * sin(0.49) = 0.42 m before and behind the
// hip.
constexpr float kSwing = 0.49f;     // radians either way at the top of a stride

constexpr std::array<Vec4, 8> kShirts{{{0.75f, 0.20f, 0.18f, 1.f},
                                       {0.20f, 0.35f, 0.70f, 1.f},
                                       {0.90f, 0.80f, 0.30f, 1.f},
                                       {0.25f, 0.55f, 0.35f, 1.f},
                                       {0.85f, 0.85f, 0.85f, 1.f},
                                       {0.55f, 0.30f, 0.60f, 1.f},
                                       {0.95f, 0.55f, 0.20f, 1.f},
                                       {0.30f, 0.30f, 0.32f, 1.f}}};
constexpr std::array<Vec4, 4> kSkins{{{0.93f, 0.76f, 0.62f, 1.f},
                                      {0.78f, 0.57f, 0.42f, 1.f},
                                      {0.55f, 0.38f, 0.26f, 1.f},
                                      {0.36f, 0.25f, 0.18f, 1.f}}};
constexpr std::array<Vec4, 3> kTrousers{
    {{0.15f, 0.18f, 0.30f, 1.f}, {0.20f, 0.20f, 0.20f, 1.f}, {0.45f, 0.38f, 0.28f, 1.f}}};

// The two thin boxes are the arms: joined to the torso, they keep still while the legs swing.
// Built on the first call and kept until the program ends.
const std::shared_ptr<const engine::Mesh>& torsoMesh() {
    static const auto mesh = mergedMesh({
        {MeshKind::Box, {0.f, kHip + 0.33f, 0.f}, {0.42f, 0.66f, 0.24f}, {}},
        {MeshKind::Box, {0.27f, kHip + 0.36f, 0.f}, {0.11f, 0.56f, 0.13f}, {}},
        {MeshKind::Box, {-0.27f, kHip + 0.36f, 0.f}, {0.11f, 0.56f, 0.13f}, {}},
    });
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& headMesh() {
    static const auto mesh =
        mergedMesh({{MeshKind::Capsule, {0.f, kHip + 0.82f, 0.f}, {0.22f, 0.13f, 0.24f}, {}}});
    return mesh;
}

// A leg hangs from its object's origin, the hip, so turning the object swings it.
const std::shared_ptr<const engine::Mesh>& legMesh() {
    static const auto mesh =
        mergedMesh({{MeshKind::Box, {0.f, -0.5f * kHip, 0.f}, {0.15f, kHip, 0.18f}, {}}});
    return mesh;
}

engine::SceneObject& part(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                          const std::shared_ptr<const engine::Mesh>& mesh, const Vec4& colour) {
    engine::SceneObject& o = scene.create(name, &parent);
    auto& r = o.add<engine::MeshRenderer>();
    r.setMesh(mesh);
    r.color = colour;
    return o;
}

}  // namespace

PedestrianFigures::PedestrianFigures(engine::Scene& scene, engine::SceneObject& parent)
    : scene_(scene), parent_(parent) {}

// Looks the id up one by one and builds the figure when there is none. The reference points into
// figures_, so a later call that adds a figure may invalidate it; sync is done with one person
// before it asks for the next.
PedestrianFigures::Figure& PedestrianFigures::figureFor(int id, int look) {
    for (Figure& f : figures_)
        if (f.id == id) return f;
    Figure f;
    f.id = id;
    engine::SceneObject& root = scene_.create("Pedestrian", &parent_);
    // Unsigned, so that even a negative look gives a valid index. Look 5 takes shirt 5, skin 5 / 2
    // = 2 and trousers 6 % 3 = 0. Shirts and skins both repeat every 8 looks and trousers every 3,
    // which makes 24 outfits.
    const auto l = static_cast<std::size_t>(look);
    part(scene_, root, "Body", torsoMesh(), kShirts[l % kShirts.size()]);
    part(scene_, root, "Head", headMesh(), kSkins[(l / 2) % kSkins.size()]);
    const Vec4 trousers = kTrousers[(l + 1) % kTrousers.size()];
    engine::SceneObject& left = part(scene_, root, "LeftLeg", legMesh(), trousers);
    left.transform().setLocalPosition({-0.11f, kHip, 0.f});
    engine::SceneObject& right = part(scene_, root, "RightLeg", legMesh(), trousers);
    right.transform().setLocalPosition({0.11f, kHip, 0.f});
    addContactShade(scene_, root, 0.6f, 0.5f);
    f.root = &root;
    f.leftLeg = &left;
    f.rightLeg = &right;
    figures_.push_back(f);
    return figures_.back();
}

void PedestrianFigures::sync(const Crowd& crowd, Vec2 viewer) {
    ++frame_;
    for (Figure& f : figures_) f.used = false;
    for (const Pedestrian& p : crowd.people()) {
        Figure& f = figureFor(p.id, p.look);
        f.used = true;
        engine::SceneObject* root = f.root.get();
        if (!root) continue;
        const engine::Vec3 was = root->transform().position();
        if (was.x == p.position.x && was.z == p.position.y && f.stride == p.stride) continue;  // standing
        // Far off, a person is a few pixels: posed a third as often.
        const bool far = glm::length(p.position - viewer) > kFar;
        // Adding the id spreads the work over the frames: at frame 6, id 3 gives 9 % 3 = 0 and is
        // posed, while id 4 waits until frame 8. A new figure's stride of -1 gets it past this
        // test, so it is not left where it was created. A skipped figure keeps its old stride and
        // place, so its next turn still sees the difference.
        if (far && (frame_ + static_cast<unsigned>(p.id)) % 3u != 0u && f.stride >= 0.f) continue;
        f.stride = p.stride;
        const engine::Vec3 up{0.f, 1.f, 0.f}, side{1.f, 0.f, 0.f};
        // The crowd's y is the world's z. With x given first, atan2 measures from +z: heading (0,
        // 1) gives no turn, (1, 0) gives 90 degrees.
        root->transform().setPositionAndRotation({p.position.x, p.onRoad ? 0.f : kPavement, p.position.y},
                                                 glm::angleAxis(std::atan2(p.heading.x, p.heading.y), up));
        // Someone waiting stands with straight legs, whatever point of the stride they stopped at.
        const float swing = p.waiting ? 0.f : kSwing * std::sin(p.stride);
        if (auto* l = f.leftLeg.get()) l->transform().setLocalRotation(glm::angleAxis(swing, side));
        if (auto* r = f.rightLeg.get()) r->transform().setLocalRotation(glm::angleAxis(-swing, side));
    }
    // Has to come before the erase below, which drops the handle needed to destroy the object.
    for (Figure& f : figures_)
        if (!f.used)
            if (engine::SceneObject* o = f.root.get()) scene_.destroy(*o);
    figures_.erase(std::remove_if(figures_.begin(), figures_.end(), [](const Figure& f) { return !f.used; }),
                   figures_.end());
}

}  // namespace traffic
