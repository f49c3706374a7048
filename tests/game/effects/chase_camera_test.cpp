/*
 * Checks how the two follow cameras trail a bus: turning the short way, settling at a fixed
 * distance and height, coping with very long and paused frames, and losing their target. Each test
 * adds a follow behaviour to the fixture's camera, moves the bus by hand, steps the engine and
 * compares the two transforms.
 */
#include <glm/geometric.hpp>

#include "effects_fixture.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "game/effects/smooth_follow.h"
#include "game/effects/smooth_follow1.h"

using engine::Vec3;

namespace {

struct ChaseCameraTest : EffectsFixture {
    engine::SceneObject& bus = scene().create("Bus");
    engine::SceneObject& cam = scene().create("Main Camera");
};

// The signed steps are summed because the final heading alone cannot tell the two ways round
// apart: from 350 to 10 degrees the short way adds up to +20, the long way to -340.
TEST_F(ChaseCameraTest, TurnsTwentyDegreesThroughNorthNotThreeHundredForty) {
    auto& follow = cam.add<SmoothFollow>();
    follow.target = &bus;
    cam.transform().setEulerAngles({0.f, 350.f, 0.f});
    bus.transform().setEulerAngles({0.f, 10.f, 0.f});
    float turned = 0.f;
    float heading = 350.f;
    for (int i = 0; i < 180; ++i) {
        engine.runFrame(kFrame);
        const float now = cam.transform().eulerAngles().y;
        const float step = engine::deltaAngle(heading, now);
        EXPECT_GE(step, -1e-3f) << "frame " << i;  // never back the long way
        turned += step;
        heading = now;
    }
    EXPECT_NEAR(turned, 20.f, 0.1f);
    EXPECT_NEAR(engine::deltaAngle(heading, 10.f), 0.f, 0.1f);
}

// Yaw 90 turns the bus to face +x, so from (10, 0.5, 20) the camera should come to rest at (4, 2,
// 20): 6 m back and 1.5 m up.
TEST_F(ChaseCameraTest, SettlesBehindAndAboveTheStandingBusLookingAtIt) {
    auto& follow = cam.add<SmoothFollow>();
    follow.target = &bus;
    bus.transform().setPositionAndRotation({10.f, 0.5f, 20.f}, engine::quatFromEuler({0.f, 90.f, 0.f}));
    run(5.f);
    const Vec3 offset = cam.transform().position() - bus.transform().position();
    EXPECT_NEAR(offset.x, -6.f, 1e-2f);  // behind a bus heading +x
    EXPECT_NEAR(offset.z, 0.f, 1e-2f);
    EXPECT_NEAR(offset.y, 1.5f, 1e-2f);
    const Vec3 look = glm::normalize(-offset);
    EXPECT_NEAR(glm::dot(cam.transform().forward(), look), 1.f, 1e-4f);
}

TEST_F(ChaseCameraTest, LongFrameSnapsWithoutOvershootAndPausedFrameHoldsHeadingAndHeight) {
    auto& follow = cam.add<SmoothFollow>();
    follow.target = &bus;
    bus.transform().setEulerAngles({0.f, 60.f, 0.f});
    bus.transform().setPosition({0.f, 3.f, 0.f});
    // A smoothing factor above 1 would carry the camera past its goal; limited to 1, it lands
    // exactly on heading 60 and height 3 + 1.5 = 4.5.
    engine.runFrame(1.f);  // 3 x 1 s and 2 x 1 s both exceed 1
    EXPECT_NEAR(cam.transform().eulerAngles().y, 60.f, 1e-3f);
    EXPECT_NEAR(cam.transform().position().y, 4.5f, 1e-4f);

    // With no game time passing the smoothed height cannot move towards 11.5, yet the 6 m distance
    // is still taken from the bus's new position.
    engine.time().timeScale = 0.f;
    bus.transform().setPositionAndRotation({5.f, 10.f, 0.f}, engine::quatFromEuler({0.f, 150.f, 0.f}));
    engine.runFrame(kFrame);
    EXPECT_NEAR(cam.transform().position().y, 4.5f, 1e-4f);  // height held
    const Vec3 flat = cam.transform().position() - bus.transform().position();
    EXPECT_NEAR(glm::length(Vec3(flat.x, 0.f, flat.z)), 6.f, 1e-3f);  // still 6 behind
}

TEST_F(ChaseCameraTest, SmoothFollow1FindsThePlayerOnceAndStopsWhenItIsGone) {
    bus.setTag("Player");
    auto& follow = cam.add<SmoothFollow1>();
    run(1.f);
    EXPECT_EQ(follow.tempObj.get(), &bus);
    const Vec3 before = cam.transform().position();
    // The bus stands at the origin, so being over 1 m away from it shows that the camera did
    // follow before the bus is destroyed.
    EXPECT_GT(glm::length(before), 1.f);
    scene().destroy(bus);
    run(1.f);
    EXPECT_EQ(cam.transform().position(), before);

    // Nobody tagged "Player" when it starts: the camera never moves, even if one comes later.
    auto& cam2 = scene().create("Camera 2");
    cam2.add<SmoothFollow1>();
    // This frame lets the behaviour start and search while no object carries the tag.
    engine.runFrame(kFrame);
    scene().create("Late Bus").setTag("Player");
    run(1.f);
    EXPECT_EQ(cam2.transform().position(), Vec3(0.f));
}

}  // namespace
