/*
 * Sets street lamps along both sides of every road piece that is not a junction, each with a pool
 * of light on the road. Candidate places are stepped along a piece, those near the quay, a bay or
 * a lay-by are dropped, and each one left becomes a pole, arm and head plus its pool. Lamps and
 * pools go under separate roots, so the light can be switched without touching the posts; the
 * pools start switched off.
 */
#include "game/scenes/street_lamps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/city_layout.h"
#include "game/effects/flat_on_road.h"
#include "game/scenes/light_falloff.h"
#include "game/scenes/shape.h"

namespace scenes {

namespace {

using content::CityLayout;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kSpacing = 34.f;  // metres between lamps on one side
constexpr float kPoleHeight = 6.5f;
constexpr float kArm = 1.8f;  // reach of the arm over the road
constexpr float kKerbHeight = CityLayout::kKerbHeight;

constexpr float kPoolRadius = 5.2f;
constexpr float kLightOnRoad = FlatOnRoad::kOverPaint;

void pool(engine::Scene& scene, SceneObject& pools, const Vec3& centre) {
    // Over the lane paint: its light falls on the paint too.
    SceneObject& o = scene.create("Pool", &pools);
    // The height of `centre` is ignored: it comes from the lamp's foot, at kerb height, while the
    // light must lie on the road.
    o.transform().setLocalPosition({centre.x, kLightOnRoad, centre.z});
    o.transform().setLocalScale({kPoolRadius, 1.f, kPoolRadius});
    auto& mesh = o.add<engine::MeshRenderer>();
    mesh.setMesh(poolOfLight());
    mesh.setFarMesh(poolOfLight(true));
    // Additive, so the pool brightens the road and paint under it instead of covering them.
    mesh.additive = true;
    mesh.castShadows = false;
    mesh.receiveShadows = false;
}

// `toRoad` must be a unit vector along x or z: it both scales the arm's reach and decides which
// way the arm and head are long.
void lamp(engine::Scene& scene, SceneObject& lamps, SceneObject& pools, const Vec3& foot,
          const Vec3& toRoad) {
    const Vec4 metal{0.22f, 0.23f, 0.25f, 1.f};
    SceneObject& l = scene.create("Lamp", &lamps);
    l.transform().setLocalPosition(foot);
    shape(scene, l, "Pole", engine::MeshKind::Cylinder, {0.f, 0.5f * kPoleHeight, 0.f},
          {0.16f, kPoleHeight, 0.16f}, metal);
    // Half the reach, as the box is placed by its centre: at 0.9 out, an arm of 1.8 runs from the
    // pole to the head.
    const Vec3 arm = toRoad * (0.5f * kArm);
    const Vec3 armSize = std::abs(toRoad.x) > 0.5f ? Vec3(kArm, 0.1f, 0.1f) : Vec3(0.1f, 0.1f, kArm);
    shape(scene, l, "Arm", engine::MeshKind::Box, {arm.x, kPoleHeight, arm.z}, armSize, metal);
    const Vec3 headSize = std::abs(toRoad.x) > 0.5f ? Vec3(0.8f, 0.16f, 0.4f) : Vec3(0.4f, 0.16f, 0.8f);
    SceneObject& head = shape(scene, l, "Head", engine::MeshKind::Box,
                              {toRoad.x * kArm, kPoleHeight - 0.1f, toRoad.z * kArm}, headSize, metal);
    head.get<engine::MeshRenderer>()->castShadows = false;
    // The pool's centre is 1.8 + 2.2 = 4 from the pole, which is 3.5 in from the road's edge.
    pool(scene, pools, foot + toRoad * (kArm + 2.2f));
}

}  // namespace

void buildStreetLamps(engine::Scene& scene, SceneObject& root, const CityLayout& city) {
    SceneObject& lamps = scene.create("StreetLamps", &root);
    SceneObject& pools = scene.create("LampPools", &root);
    pools.setActive(false);
    const float off = 0.5f * CityLayout::kRoadWidth + 0.5f;
    const std::vector<content::LayBy> layBys = city.layBys();
    for (const content::RoadPiece& r : city.roadPieces()) {
        if (r.junction) continue;
        // Road pieces are flat, so their y is the world's z. A square piece counts as running
        // along z.
        const bool alongX = r.size.x > r.size.y;
        const float length = alongX ? r.size.x : r.size.y;
        // Staggered: one side, then the other, half a spacing on; clear of the junction corners.
        for (float side : {-1.f, 1.f}) {
            // For a length of 100, one side gets lamps at -34, 0 and 34 and the other at -17 and
            // 17. A piece shorter than 32 gets none.
            const float first = -0.5f * length + 16.f + (side > 0.f ? 0.5f * kSpacing : 0.f);
            for (float s = first; s <= 0.5f * length - 16.f; s += kSpacing) {
                const Vec3 foot = alongX ? Vec3(r.centre.x + s, kKerbHeight, r.centre.y + side * off)
                                         : Vec3(r.centre.x + side * off, kKerbHeight, r.centre.y + s);
                // A dropped place leaves a gap; the lamps after it keep their spacing.
                if (foot.z < city.quayZ() + 1.f || city.nearAnyBay(foot, 12.f)) continue;
                // No lamp stands in a lay-by, nor at its very ends.
                if (std::any_of(layBys.begin(), layBys.end(),
                                [&](const content::LayBy& l) { return l.contains(foot, 0.6f); }))
                    continue;
                // Points from the foot back to the centre line, hence the opposite sign to `side`.
                const Vec3 toRoad = alongX ? Vec3(0.f, 0.f, -side) : Vec3(-side, 0.f, 0.f);
                lamp(scene, lamps, pools, foot, toRoad);
            }
        }
    }
}

}  // namespace scenes
