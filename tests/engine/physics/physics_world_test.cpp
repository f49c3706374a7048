/*
 * Checks what PhysicsWorld::raycast reports: which collider is nearest, where it is met, and which
 * ones triggers, layers, masks, distance limits or switched-off objects take out of the search.
 * Each test places boxes with known faces, casts a ray, usually straight down, and compares the
 * distance with one worked out by hand. Only one test runs a physics step, so the others also show
 * that queries see new, moved and disabled colliders without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/layers.h"
#include "physics_fixture.h"

using engine::RaycastHit;
using engine::Vec3;

namespace {

class RaycastTest : public PhysicsFixture {
protected:
    // Casts straight down with no distance limit. With a unit direction the reported distance is
    // simply the drop in y, which is what the expected numbers rely on.
    bool down(const Vec3& from, RaycastHit& hit, unsigned mask = engine::layers::kDefaultRaycastMask,
              bool triggers = true) {
        return world_->raycast(from, {0.f, -1.f, 0.f}, hit, engine::PhysicsWorld::kUnlimited, mask, triggers);
    }
};

TEST_F(RaycastTest, RayDownMeetsTheTriggerBayBeforeTheGround) {
    ground();
    auto& bay = box("Bay", {0.f, 0.1f, 0.f}, {4.f, 0.2f, 8.f}, true);
    bay.setTag("StartPoint");

    RaycastHit hit;
    ASSERT_TRUE(down({0.5f, 3.f, 1.f}, hit));
    EXPECT_EQ(&hit.collider->object(), &bay);
    // The bay is 0.2 high and centred at y = 0.1, so its top is at 0.2 and the ray from y = 3
    // travels 2.8.
    EXPECT_NEAR(hit.distance, 2.8f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);

    // Without triggers the same ray lands on the road below.
    ASSERT_TRUE(down({0.5f, 3.f, 1.f}, hit, engine::layers::kDefaultRaycastMask, false));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
    EXPECT_NEAR(hit.distance, 3.f, 1e-4f);

    // Beside the bay only the ground is met.
    ASSERT_TRUE(down({3.f, 3.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
}

TEST_F(RaycastTest, NearestHitWinsWhateverTheCreationOrder) {
    // Far boxes first so that a "first found" answer would be wrong.
    box("Far", {0.f, -20.f, 0.f}, {2.f, 2.f, 2.f});
    box("Middle", {0.f, -10.f, 0.f}, {2.f, 2.f, 2.f});
    box("Near", {0.f, -5.f, 0.f}, {2.f, 2.f, 2.f}, true);
    // Spans x from 4 to 6, so its top at y = 0 is level with the ray's origin but never in its
    // path at x = 0.
    box("Beside", {5.f, -1.f, 0.f}, {2.f, 2.f, 2.f});
    RaycastHit hit;
    ASSERT_TRUE(down({0.f, 0.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Near");
    // Near is centred at -5 with a half height of 1, so its top is at -4. It is a trigger, and
    // still wins over the solid boxes behind it.
    EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
}

TEST_F(RaycastTest, LayersMasksAndStartingInside) {
    struct Case {
        const char* what;
        int layer;
        unsigned mask;
        float top;  // where the near box's top sits
        const char* expected;
    };
    // The floor lies under the near box in each case, so a skipped box shows up as a hit on
    // "Floor" instead of as no hit at all.
    const Case cases[] = {
        {"default layer is hit", engine::layers::Default, engine::layers::kDefaultRaycastMask, -2.f, "Near"},
        {"ignore-ray-cast layer is skipped", engine::layers::IgnoreRaycast,
         engine::layers::kDefaultRaycastMask, -2.f, "Floor"},
        {"a layer left out of the mask is skipped", engine::layers::Bus,
         ~engine::layers::maskOf(engine::layers::Bus), -2.f, "Floor"},
        {"a box around the origin is not hit", engine::layers::Default, engine::layers::kDefaultRaycastMask,
         1.f, "Floor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, because a near box left from an earlier turn would still
        // stand in the ray's way.
        engine::Engine fresh(engine::Engine::Config{});
        fresh.log().setEcho(false);
        auto& world = fresh.add(std::make_unique<engine::PhysicsWorld>());
        auto& floor = fresh.scenes().active().create("Floor");
        floor.transform().setPosition({0.f, -10.f, 0.f});
        floor.add<engine::BoxCollider>().setSize({10.f, 1.f, 10.f});
        auto& near = fresh.scenes().active().create("Near");
        near.setLayer(c.layer);
        // The box is 2 high, so its centre sits 1 below its top. A top of -2 gives a box from -4
        // to -2, below the origin; a top of 1 gives one from -1 to 1, with the origin inside it.
        near.transform().setPosition({0.f, c.top - 1.f, 0.f});
        near.add<engine::BoxCollider>().setSize({2.f, 2.f, 2.f});
        RaycastHit hit;
        ASSERT_TRUE(
            world.raycast({0.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, hit, engine::PhysicsWorld::kUnlimited, c.mask));
        EXPECT_EQ(hit.collider->object().name(), c.expected);
    }
}

TEST_F(RaycastTest, CollidersLeaveWithTheirFlagsAndComeBack) {
    ground();
    auto& bay = box("Bay", {0.f, 0.1f, 0.f}, {4.f, 0.2f, 8.f}, true);
    // Owned by the bay object, so neither this pointer nor the bay reference may be used after the
    // destroy below.
    auto* collider = bay.get<engine::BoxCollider>();
    RaycastHit hit;

    bay.setActive(false);
    ASSERT_TRUE(down({0.f, 3.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
    bay.setActive(true);
    ASSERT_TRUE(down({0.f, 3.f, 0.f}, hit));
    EXPECT_EQ(&hit.collider->object(), &bay);

    collider->setEnabled(false);
    ASSERT_TRUE(down({0.f, 3.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
    // Switched back on so that the destroy below takes away a collider that is live.
    collider->setEnabled(true);

    const std::size_t before = world_->colliderCount();
    scene().destroy(bay);
    // The count is read before any frame runs, so the collider has to leave the world within
    // destroy() itself.
    EXPECT_EQ(world_->colliderCount(), before - 1);
    ASSERT_TRUE(down({0.f, 3.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
    steps(1);  // the freed object leaves nothing behind in the world
    ASSERT_TRUE(down({0.f, 3.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
}

TEST_F(RaycastTest, MovedAndRotatedCollidersAreMetWhereTheyAre) {
    auto& bay = box("Bay", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    // Moved after the collider was created and with no step in between, so the ray must use the
    // current transform. The centre is now at y = -4 and the top at -3.
    bay.transform().setPosition({30.f, -4.f, 0.f});
    RaycastHit hit;
    ASSERT_TRUE(down({30.f, 0.f, 0.f}, hit));
    EXPECT_NEAR(hit.distance, 3.f, 1e-4f);

    // Rotated 45 degrees about z: the top corner edge is sqrt(2) above the centre.
    bay.transform().setEulerAngles({0.f, 0.f, 45.f});
    ASSERT_TRUE(down({30.f, 0.f, 0.f}, hit));
    EXPECT_NEAR(hit.distance, 4.f - std::sqrt(2.f), 1e-3f);

    // Scaled with its object.
    bay.transform().setEulerAngles({0.f, 0.f, 0.f});
    bay.transform().setLocalScale({1.f, 3.f, 1.f});
    ASSERT_TRUE(down({30.f, 0.f, 0.f}, hit));
    // Scaling y by 3 turns the half height of 1 into 3, which lifts the top from -3 to -1.
    EXPECT_NEAR(hit.distance, 1.f, 1e-4f);
}

TEST_F(RaycastTest, UnlimitedRayReachesFarAndLimitedStopsShort) {
    box("Deep", {0.f, -5000.f, 0.f}, {2.f, 2.f, 2.f});
    RaycastHit hit;
    EXPECT_TRUE(down({0.f, 0.f, 0.f}, hit));
    // The top is at -4999. The tolerance is wider than elsewhere because floats are coarser at
    // this size.
    EXPECT_NEAR(hit.distance, 4999.f, 0.01f);
    // A limit of 100 ends far above the box, and the upward ray after it has nothing to meet.
    EXPECT_FALSE(world_->raycast({0.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, hit, 100.f));
    EXPECT_FALSE(world_->raycast({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, hit));
}

TEST_F(RaycastTest, BodyCollidersAreMetAtTheBodyPose) {
    ground();
    auto& crate = box("Crate", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f});
    auto& rb = body(crate, 10.f);
    rb.setKinematic(true);
    // The transform is written after the body was added, and no step runs before the ray. The body
    // must already be at its new pose, with its top at y = 3.
    crate.transform().setPosition({10.f, 2.5f, 0.f});
    RaycastHit hit;
    ASSERT_TRUE(down({10.f, 5.f, 0.f}, hit));
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.distance, 2.f, 1e-4f);
    // At the crate's old place the ray passes through to the ground, so no copy of the collider
    // stays behind.
    ASSERT_TRUE(down({0.f, 5.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
}

}  // namespace
