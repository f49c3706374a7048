/*
 * Runs a camera shake inside a real engine, frame by frame, and checks that it is bounded, ends on
 * time and leaves the camera where its other behaviours put it. Two small behaviours stand for the
 * two ways of moving a camera, absolute and relative, because a leftover offset would show
 * differently in them. The noise function is tested on its own at the end.
 */
#include "engine/tween/camera_shaker.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/tween/smooth_noise.h"
#include "engine/tween/tweener.h"

using engine::Vec3;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Places its camera absolutely every lateUpdate, as a chase camera does.
struct Placer : engine::Behaviour {
    Vec3 at{0.f, 2.f, -6.f};
    void lateUpdate() override { transform().setPosition(at); }
};
// Moves its camera relatively in update, which must not collect the shake.
struct Drifter : engine::Behaviour {
    // Reads back the position it wrote the frame before, so an offset still in the transform when
    // update runs would be added in for good.
    void update() override {
        transform().setLocalPosition(transform().localPosition() + Vec3(0.1f, 0.f, 0.f));
    }
};

struct ShakerTest : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    ShakerTest() {
        engine.log().setEcho(false);
        engine.add(std::make_unique<engine::Tweener>());
    }
    engine::Scene& scene() { return engine.scenes().active(); }
};

TEST_F(ShakerTest, ShakeFadesInAndOutAndEnds) {
    auto& cam = scene().create("Main Camera");
    auto& placer = cam.add<Placer>();
    auto& shaker = cam.add<engine::CameraShaker>();
    EXPECT_EQ(engine::CameraShaker::find(engine), &shaker);
    shaker.shakeOnce(0.5f, 30.f, 0.5f, 2.f);
    float biggest = 0.f;
    int frames = 0;
    // The cap of 600 frames, ten seconds, turns a shake that does not end into a failed frame
    // count instead of an endless loop.
    while (shaker.activeShakes() > 0 && frames < 600) {
        engine.runFrame(kFrame);
        ++frames;
        // Placer resets the position in lateUpdate, so any difference left after the frame is the
        // shake, applied after that.
        biggest = std::max(biggest, glm::length(cam.transform().position() - placer.at));
        // Default influence: at most 0.15 per unit of magnitude on each position axis.
        const Vec3 off = shaker.positionOffset();
        // Magnitude 0.5 gives a limit of 0.5 * 0.15 = 0.075 per axis, with 1% of slack for
        // rounding and noise peaks.
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(off[i]), 0.5f * 0.15f * 1.01f);
    }
    EXPECT_NEAR(frames, 150, 2);  // 0.5 s in, 2 s out
    EXPECT_GT(biggest, 0.01f);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(glm::length(cam.transform().position() - placer.at), 0.f);
}

TEST_F(ShakerTest, OffsetDoesNotLeakIntoRelativeMovement) {
    auto& cam = scene().create("Main Camera");
    cam.add<Drifter>();
    auto& shaker = cam.add<engine::CameraShaker>();
    shaker.shakeOnce(2.f, 10.f, 0.2f, 0.5f);
    // 120 frames of 0.1 make x = 12. The shake lasts 0.7 s, about 42 frames, so the remaining
    // frames run without it and any drift it caused would stay visible.
    for (int i = 0; i < 120; ++i) engine.runFrame(kFrame);
    ASSERT_EQ(shaker.activeShakes(), 0u);
    EXPECT_NEAR(cam.transform().localPosition().x, 12.f, 1e-3f);
    EXPECT_NEAR(cam.transform().localPosition().y, 0.f, 1e-5f);
    // A quaternion and its negative are the same rotation, so no rotation means w is 1 or -1.
    EXPECT_NEAR(std::fabs(cam.transform().localRotation().w), 1.f, 1e-5f);
}

TEST(SmoothNoise, IsContinuousBoundedAndVariesWithTheSeed) {
    float prev = engine::smoothNoise(0.f, 1.f);
    float lo = 0.f, hi = 0.f, diff = 0.f;
    for (int i = 1; i < 10000; ++i) {
        const float x = i * 0.001f;
        const float v = engine::smoothNoise(x, 1.f);
        // With steps of 0.001, a change below 0.02 keeps the slope under 20 per unit; a jump
        // between noise cells would exceed it.
        EXPECT_LT(std::fabs(v - prev), 0.02f) << x;
        prev = v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        diff = std::max(diff, std::fabs(v - engine::smoothNoise(x, 2.f)));
    }
    EXPECT_GE(lo, -1.01f);
    EXPECT_LE(hi, 1.01f);
    EXPECT_GT(hi - lo, 0.5f);
    EXPECT_GT(diff, 0.2f);
}

}  // namespace
