#include "game/effects/walk_cycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/scenes/walking_figure.h"
#include "tests/support/game_fixture.h"

namespace {

float pitch(const engine::SceneObject& limb) {
    const engine::Quat q = limb.transform().localRotation();
    return glm::degrees(2.f * std::atan2(q.x, q.w));
}

TEST(WalkCycle, LegsSwingAgainstEachOtherAndTheArmsAgainstTheLegsOnlyWhileMoving) {
    testsupport::GameFixture game;
    engine::SceneObject* person = nullptr;
    game.load("Street", 1, [&](engine::Scene& scene) {
        person = &scene.create("Person");
        scenes::walkingFigure(scene, *person, scenes::figureLook(7));
    });
    auto* walk = person->get<WalkCycle>();
    ASSERT_NE(walk, nullptr);
    game.frames(10);
    EXPECT_EQ(walk->amount(), 0.f);  // standing: straight limbs
    EXPECT_NEAR(pitch(*walk->leftLeg), 0.f, 1e-3f);

    // Walk 1.2 m/s along +Z for two seconds: the legs reach both ends of their swing.
    float most = 0.f, least = 0.f, previous = 0.f;
    int crossings = 0;
    for (int i = 0; i < 120; ++i) {
        person->transform().setPosition({0.f, 0.f, 0.02f * static_cast<float>(i)});
        game.frames(1);
        const float left = pitch(*walk->leftLeg);
        EXPECT_NEAR(left, -pitch(*walk->rightLeg), 1e-2f);
        if (std::fabs(left) > 1.f) {
            EXPECT_LT(left * pitch(*walk->leftArm), 0.f);  // arm against leg
        }
        if (i > 0 && (left > 0.f) != (previous > 0.f)) ++crossings;
        previous = left;
        most = std::max(most, left);
        least = std::min(least, left);
    }
    EXPECT_GT(most, 15.f);
    EXPECT_LT(least, -15.f);
    // The steps keep pace with the ground: one step (the legs pass each other) per stride.
    EXPECT_NEAR(static_cast<float>(crossings), 2.4f / walk->stride, 1.f);

    // Stop: the limbs come back straight within a second.
    game.seconds(1.f);
    EXPECT_NEAR(pitch(*walk->leftLeg), 0.f, 0.5f);
    EXPECT_NEAR(pitch(*walk->rightArm), 0.f, 0.5f);

    // Put back at the stop in one jump: not a step.
    person->transform().setPosition({30.f, 0.f, 0.f});
    game.frames(2);
    EXPECT_EQ(walk->amount(), 0.f);
}

TEST(WalkingFigure, LooksVaryButRepeatForTheSameSeed) {
    const scenes::FigureLook a = scenes::figureLook(3), again = scenes::figureLook(3);
    EXPECT_EQ(a.top, again.top);
    EXPECT_EQ(a.build, again.build);
    int differentTops = 0, differentBuilds = 0;
    for (std::uint32_t s = 0; s < 12; ++s) {
        differentTops += scenes::figureLook(s).top != scenes::figureLook(s + 1).top;
        differentBuilds += scenes::figureLook(s).build != scenes::figureLook(s + 1).build;
    }
    EXPECT_GE(differentTops, 8);
    EXPECT_GE(differentBuilds, 4);
}

}  // namespace
