#include "engine/render/edge_smoothing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_bounds.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_sides.h"

namespace {

using engine::Vec3;

// A camera 10 m before the origin looking along +z at a 1000 x 500 view, and a vehicle of
// parts under one root: a 4 m long body and a wheel.
struct ScreenArea : testing::Test {
    engine::Engine e{engine::Engine::Config{}};
    engine::Scene& scene = e.scenes().active();
    engine::Camera* camera = nullptr;
    engine::SceneObject& vehicle = scene.create("Vehicle");
    engine::SceneObject* wheel = nullptr;
    const engine::PixelRect view{0, 0, 1000, 500};

    ScreenArea() {
        auto& eye = scene.create("Eye");
        eye.transform().setPosition({0.f, 0.f, -10.f});
        camera = &eye.add<engine::Camera>();
        auto& body = scene.create("Body", &vehicle);
        body.transform().setLocalScale({4.f, 1.f, 1.f});
        body.add<engine::MeshRenderer>(engine::MeshKind::Box);
        wheel = &scene.create("Wheel", &body);
        wheel->transform().setLocalPosition({-0.5f, -1.f, 0.f});  // under the body's left end
        wheel->transform().setLocalScale({0.1f, 0.5f, 1.f});
        wheel->add<engine::MeshRenderer>(engine::MeshKind::Box);
    }
    engine::Mat4 viewProj() const { return camera->projectionMatrix(2.f) * camera->viewMatrix(); }
    // Where a world point shows, in the view's pixels.
    engine::Vec2 pixel(const Vec3& p) const {
        const engine::Vec4 clip = viewProj() * engine::Vec4(p, 1.f);
        return {(clip.x / clip.w + 1.f) * 500.f, (clip.y / clip.w + 1.f) * 250.f};
    }
    std::optional<engine::PixelRect> area() const { return engine::screenArea(vehicle, viewProj(), view); }
};

TEST_F(ScreenArea, CoversEveryPartDrawnAndLittleMore) {
    const auto rect = area();
    ASSERT_TRUE(rect);
    // The front face's corners: the wheel's lower left (the wheel is 0.4 m wide, 0.5 m tall,
    // its centre 1 m under the body's left end) and the body's upper right.
    const engine::Vec2 lo = pixel({-2.2f, -1.25f, -0.5f}), hi = pixel({2.f, 0.5f, -0.5f});
    EXPECT_NEAR(rect->x, lo.x - 1.f, 1.01f);
    EXPECT_NEAR(rect->y, lo.y - 1.f, 1.01f);
    EXPECT_NEAR(rect->x + rect->width, hi.x + 1.f, 1.01f);
    EXPECT_NEAR(rect->y + rect->height, hi.y + 1.f, 1.01f);

    // A hidden wheel and a soft glow reaching far ahead do not count.
    wheel->setActive(false);
    auto& beam = scene.create("Beam", &vehicle);
    beam.transform().setLocalPosition({0.f, 5.f, 30.f});
    beam.add<engine::MeshRenderer>(engine::MeshKind::Box).additive = true;
    const auto bodyOnly = area();
    ASSERT_TRUE(bodyOnly);
    EXPECT_NEAR(bodyOnly->y, pixel({0.f, -0.5f, -0.5f}).y - 1.f, 1.01f);
    EXPECT_NEAR(bodyOnly->y + bodyOnly->height, hi.y + 1.f, 1.01f);
}

TEST_F(ScreenArea, ATurnedVehicleCoversItsOwnOutlineNotABoxInTheWorldsAxes) {
    wheel->setActive(false);
    vehicle.transform().setEulerAngles({0.f, 45.f, 0.f});  // turning, seen from behind
    const auto rect = area();
    ASSERT_TRUE(rect);
    // The box around the turned body in the world's axes reaches nearer the eye than any of
    // the body's corners, and so farther out on the screen: a fifth wider here.
    const engine::Bounds box = engine::worldBounds(*vehicle.find("Body")->get<engine::MeshRenderer>());
    float left = 1e9f, right = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const float x = pixel({(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                               (corner & 4) ? box.max.z : box.min.z})
                            .x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_LT(static_cast<float>(rect->width), 0.9f * (right - left));
    EXPECT_GT(static_cast<float>(rect->width), 0.75f * (right - left));
}

TEST_F(ScreenArea, NoneWhenOutOfSightBehindOrAroundTheEye) {
    struct Case {
        const char* what;
        Vec3 at;
    };
    for (const Case& c :
         {Case{"far to the side", {80.f, 0.f, 0.f}}, Case{"behind the eye", {0.f, 0.f, -20.f}},
          Case{"around the eye", {0.f, 0.f, -10.f}}}) {
        vehicle.transform().setPosition(c.at);
        EXPECT_FALSE(area()) << c.what;
    }
    vehicle.transform().setPosition({0.f, 0.f, 0.f});
    vehicle.setActive(false);
    EXPECT_FALSE(area()) << "nothing drawn";
}

TEST_F(ScreenArea, StaysInsideTheViewAndItsOffset) {
    vehicle.transform().setPosition({-10.f, 0.f, 0.f});  // half out on the left
    const engine::PixelRect offset{200, 100, 1000, 500};
    const auto rect = engine::screenArea(vehicle, viewProj(), offset);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->x, 200);
    EXPECT_GT(rect->width, 0);
    EXPECT_LE(rect->x + rect->width, 1200);
    EXPECT_GE(rect->y, 100);
    EXPECT_LE(rect->y + rect->height, 600);
}

}  // namespace

namespace {

// The UI's uploads and the smoothing's copy keep clear of power-of-two sides, within a limit.
TEST(UploadedSide, IsNeverAPowerOfTwoAndNeverPastItsLimit) {
    struct Case {
        int side, limit, uploaded;
    };
    const Case cases[] = {
        {1, 100, 3},     {2, 100, 3},     {3, 100, 3},        {4, 100, 5},        {64, 100, 65},
        {100, 100, 100}, {128, 128, 127}, {1024, 1280, 1025}, {1024, 1024, 1023}, {2, 2, 2},
    };
    for (const Case& c : cases) {
        const int got = engine::uploadedSide(c.side, c.limit);
        EXPECT_EQ(got, c.uploaded) << c.side << " within " << c.limit;
        EXPECT_LE(got, c.limit);
    }
    for (int side = 3; side <= 4096; ++side)
        EXPECT_NE(engine::uploadedSide(side) & (engine::uploadedSide(side) - 1), 0) << side;
}

}  // namespace
