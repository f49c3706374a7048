#include "engine/vehicle/vehicle_camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Vec3;
namespace layers = engine::layers;

// A target facing +z at the origin; its camera wants to be 13 m behind and 5 m up.
class ChaseCameraObstacles : public PhysicsFixture {
protected:
    void SetUp() override {
        target_ = &scene().create("Target");
        cam_ = &scene().create("Camera").add<engine::VehicleCamera>();
        cam_->target = target_;
        cam_->solidObstacles = layers::maskOf(layers::Default);
        cam_->softObstacles = layers::maskOf(layers::Foliage);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.runFrame(1.f / 60.f);
    }
    Vec3 camera() const { return cam_->transform().position(); }
    engine::SceneObject* target_ = nullptr;
    engine::VehicleCamera* cam_ = nullptr;
};

TEST_F(ChaseCameraObstacles, PullsInFrontOfAWallAndATreeCrownAndBackOutWhenClear) {
    frames(2);
    const Vec3 open = camera();
    EXPECT_NEAR(glm::distance(open, Vec3(0.f, 5.f, -13.f)), 0.f, 1e-3f);

    // A wall across the line 8 m behind: the camera stands in front of it, at once.
    engine::SceneObject& wall = box("Wall", {0.f, 5.f, -8.5f}, {20.f, 10.f, 1.f});
    frames(1);
    EXPECT_GT(camera().z, -8.f + 0.5f);
    EXPECT_LT(glm::distance(camera(), Vec3(0.f, 1.8f, 0.f)), 13.f);
    scene().destroy(wall);
    frames(1);

    // A crown (a trigger volume on the foliage layer) at 6..9 m back, 3..6 m up.
    engine::SceneObject& crown = box("Crown", {0.f, 4.5f, -7.5f}, {4.f, 3.f, 3.f}, true);
    crown.setLayer(layers::Foliage);
    frames(1);
    const Vec3 c = camera();
    const bool inside = std::abs(c.x) < 2.f && c.y > 3.f && c.y < 6.f && c.z > -9.f && c.z < -6.f;
    EXPECT_FALSE(inside) << c.x << " " << c.y << " " << c.z;
    EXPECT_GT(c.z, -6.f);

    // Other triggers (a bay, a failure volume) do not move it.
    crown.setLayer(layers::Default);
    frames(240);
    EXPECT_NEAR(glm::distance(camera(), open), 0.f, 0.05f);  // eased back out
}

TEST_F(ChaseCameraObstacles, WithoutMasksItGoesWhereItWants) {
    cam_->solidObstacles = cam_->softObstacles = 0;
    box("Wall", {0.f, 5.f, -8.5f}, {20.f, 10.f, 1.f});
    frames(2);
    EXPECT_NEAR(glm::distance(camera(), Vec3(0.f, 5.f, -13.f)), 0.f, 1e-3f);
}

}  // namespace
