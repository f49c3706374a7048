// Scenery between the chase camera and the bus fades while it is in the way.
#include "game/drive/sight_fader.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_camera.h"

namespace {

using engine::MeshKind;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vec3;

// A bus at the origin facing +z; its camera 13 m behind and 5 m up looks at 1.8 m above it.
struct SightFaderTest : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    SceneObject* bus = nullptr;
    SceneObject* street = nullptr;
    engine::VehicleCamera* chase = nullptr;
    SightFader* fader = nullptr;

    SightFaderTest() {
        engine.log().setEcho(false);
        bus = &scene().create("Bus");
        bus->add<MeshRenderer>(MeshKind::Box);
        street = &scene().create("Street");
        SceneObject& camera = scene().create("Camera");
        chase = &camera.add<engine::VehicleCamera>();
        chase->target = bus;
        fader = &camera.add<SightFader>();
        fader->scenery = {street};
    }
    engine::Scene& scene() { return engine.scenes().active(); }
    MeshRenderer& thing(const char* name, MeshKind kind, const Vec3& at, const Vec3& size) {
        SceneObject& o = scene().create(name, street);
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        return o.add<MeshRenderer>(kind, engine::Vec4(0.5f, 0.5f, 0.5f, 1.f));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.f / 60.f);
    }
    static bool whole(const MeshRenderer& r) { return !r.transparent && r.color.a == 1.f; }
};

TEST_F(SightFaderTest, APostOnTheLineFadesOneBesideItDoesNotAndItComesBackWhenClear) {
    // On the line 6 m behind the bus, and 4 m to its side; a wall across the line (a building,
    // which the camera pulls in for instead) and the road under it all.
    MeshRenderer& post = thing("Post", MeshKind::Cylinder, {0.f, 2.f, -6.f}, {0.16f, 4.f, 0.16f});
    MeshRenderer& beside = thing("Beside", MeshKind::Cylinder, {4.f, 2.f, -6.f}, {0.16f, 4.f, 0.16f});
    MeshRenderer& wall = thing("Wall", MeshKind::Box, {0.f, 5.f, -9.f}, {20.f, 10.f, 1.f});
    MeshRenderer& road = thing("Road", MeshKind::Plane, {0.f, 0.f, 0.f}, {7.f, 1.f, 40.f});
    frames(3);
    EXPECT_LT(fader->alphaOf(post), 1.f) << "fading from the first frames";
    EXPECT_GT(fader->alphaOf(post), 0.5f) << "eased, not at once";
    frames(30);
    EXPECT_FLOAT_EQ(fader->alphaOf(post), 0.3f);
    EXPECT_TRUE(post.transparent);
    EXPECT_FLOAT_EQ(post.color.a, 0.3f);
    for (const MeshRenderer* r : {&beside, &wall, &road, bus->get<MeshRenderer>()})
        EXPECT_TRUE(whole(*r)) << r->object().name();

    // The bus drives 10 m to the side: the camera follows, the line clears, the post comes back
    // whole (opaque again, its own alpha).
    bus->transform().setPosition({10.f, 0.f, 0.f});
    frames(180);
    EXPECT_FLOAT_EQ(fader->alphaOf(post), 1.f);
    EXPECT_TRUE(whole(post));
}

// A lamp high on a post is off the line of sight, yet it fades with the post it hangs on, not
// left floating; a lamp on a post beside the line stays whole. Scenery built before the first
// frame (as the traffic lights are, at the start) is faded too.
TEST_F(SightFaderTest, WhatHangsOnAPostFadesWithIt) {
    MeshRenderer& post = thing("Post", MeshKind::Cylinder, {0.f, 2.f, -6.f}, {0.16f, 4.f, 0.16f});
    MeshRenderer& beside = thing("Beside", MeshKind::Cylinder, {4.f, 2.f, -6.f}, {0.16f, 4.f, 0.16f});
    const auto lampOn = [&](MeshRenderer& on) -> MeshRenderer& {
        SceneObject& lamp = scene().create("Lamp", &on.object());
        lamp.transform().setPosition(on.transform().position() + Vec3(0.f, 6.f, 0.f));
        lamp.transform().setLocalScale({1.f, 0.05f, 1.f});
        return lamp.add<MeshRenderer>(MeshKind::Cylinder);
    };
    MeshRenderer& high = lampOn(post);
    MeshRenderer& besideLamp = lampOn(beside);
    frames(40);
    EXPECT_FLOAT_EQ(fader->alphaOf(post), 0.3f);
    EXPECT_FLOAT_EQ(fader->alphaOf(high), 0.3f);
    EXPECT_TRUE(whole(besideLamp));
    EXPECT_TRUE(whole(beside));
}

TEST_F(SightFaderTest, GlassStaysGlassAndAllComesBackAtOnceWhenTheFaderIsOff) {
    MeshRenderer& glass = thing("Glass", MeshKind::Box, {0.5f, 3.f, -6.f}, {1.f, 1.f, 0.1f});
    glass.transparent = true;
    glass.color.a = 0.6f;
    MeshRenderer& crown = thing("Crown", MeshKind::Capsule, {1.4f, 3.5f, -4.f}, {2.f, 1.f, 2.f});
    frames(40);
    EXPECT_FLOAT_EQ(glass.color.a, 0.6f * 0.3f);
    EXPECT_FLOAT_EQ(fader->alphaOf(crown), 0.3f) << "a crown beside the line still hides the bus";
    fader->setEnabled(false);
    EXPECT_TRUE(glass.transparent);
    EXPECT_FLOAT_EQ(glass.color.a, 0.6f);
    EXPECT_TRUE(whole(crown));
}

}  // namespace
