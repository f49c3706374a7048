#include "game/effects/flat_on_road.h"

#include <glm/geometric.hpp>

#include "effects_fixture.h"
#include "engine/core/scene_object.h"

using engine::Vec3;

namespace {

struct FlatOnRoadTest : EffectsFixture {
    engine::SceneObject& body = scene().create("Body");
    engine::SceneObject& patch = scene().create("Patch", &body);
};

// A body heading 30 degrees right of +Z, leaning as it brakes into a turn: the patch ahead of
// it keeps to the road, level, pointing where the body heads; the one behind, turned round,
// points back.
TEST_F(FlatOnRoadTest, APatchFollowsTheHeadingButNotTheLean) {
    body.transform().setPosition({10.f, 0.7f, -4.f});
    patch.transform().setLocalPosition({0.f, 0.06f, 8.f});
    auto& flat = patch.add<FlatOnRoad>();
    engine::SceneObject& behind = scene().create("Behind", &body);
    behind.transform().setLocalPosition({0.f, 0.06f, -6.f});
    behind.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
    behind.add<FlatOnRoad>();
    frames(1);
    body.transform().setEulerAngles({4.f, 30.f, -3.f});  // pitch, heading, roll
    frames(1);

    const Vec3 heading(0.5f, 0.f, 0.8660254f);
    const Vec3 ahead = patch.transform().position();
    EXPECT_NEAR(ahead.y, flat.height, 1e-5f);
    EXPECT_NEAR(glm::length(Vec3(ahead.x, 0.f, ahead.z) - (Vec3(10.f, 0.f, -4.f) + 8.f * heading)), 0.f,
                1e-4f);
    EXPECT_NEAR(glm::dot(patch.transform().up(), Vec3(0.f, 1.f, 0.f)), 1.f, 1e-5f);
    EXPECT_NEAR(glm::dot(patch.transform().forward(), heading), 1.f, 1e-5f);
    const Vec3 back = behind.transform().position();
    EXPECT_NEAR(back.y, flat.height, 1e-5f);
    EXPECT_NEAR(glm::length(Vec3(back.x, 0.f, back.z) - (Vec3(10.f, 0.f, -4.f) - 6.f * heading)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::dot(behind.transform().forward(), -heading), 1.f, 1e-5f);
}

}  // namespace
