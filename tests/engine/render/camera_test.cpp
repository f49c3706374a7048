/*
 * Checks two things about Camera: which one is picked from a list, and how its view matrix maps
 * world points. pick() chooses the highest depth among cameras that are enabled and whose object
 * is active, so switching one off hands over to the next. The view tests place points at known
 * offsets from the camera and read the offsets back.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

struct CameraPick : testing::Test {
    engine::Engine e{engine::Engine::Config{}};
    engine::Scene& scene = e.scenes().active();
    engine::Camera& add(const char* name, float depth) {
        auto& c = scene.create(name).add<engine::Camera>();
        c.depth = depth;
        return c;
    }
};

TEST_F(CameraPick, HighestDepthAmongActiveAndEnabled) {
    auto& driving = add("Driving", 0.f);
    auto& side = add("Side", 1.f);
    std::vector<engine::Camera*> all{&driving, &side};
    EXPECT_EQ(engine::Camera::pick(all), &side);
    side.object().setActive(false);  // the cut-scene ends
    EXPECT_EQ(engine::Camera::pick(all), &driving);
    side.object().setActive(true);
    side.setEnabled(false);
    EXPECT_EQ(engine::Camera::pick(all), &driving);
    driving.setEnabled(false);
    // With no usable camera left the result is null, so callers must check for it.
    EXPECT_EQ(engine::Camera::pick(all), nullptr);
}

TEST_F(CameraPick, ViewLooksAlongForward) {
    auto& c = add("Cam", 0.f);
    c.transform().setPosition({0, 2, -10});
    // Left-handed view space: ahead is +z, and the world's right (+x) stays on the right.
    const engine::Vec4 p = c.viewMatrix() * engine::Vec4(0, 2, 0, 1);
    EXPECT_NEAR(p.x, 0.f, 1e-4f);
    EXPECT_NEAR(p.y, 0.f, 1e-4f);
    EXPECT_NEAR(p.z, 10.f, 1e-4f);
    const engine::Vec4 r = c.viewMatrix() * engine::Vec4(3, 2, 0, 1);
    EXPECT_NEAR(r.x, 3.f, 1e-4f);
    c.transform().setEulerAngles({0, 90, 0});  // now looking along +X
    const engine::Vec4 q = c.viewMatrix() * engine::Vec4(5, 2, -10, 1);
    // After a yaw of 90 degrees, the point 5 along +x from the camera lies 5 straight ahead.
    EXPECT_NEAR(q.z, 5.f, 1e-4f);
}

}  // namespace
