/*
 * Checks how transforms combine along parent links, how reparenting affects them, and that
 * rotations survive a trip through Euler angles. Objects are posed in the active scene through
 * local setters and read back in world space. Vectors are compared component by component within a
 * tolerance, since the rotations leave small float errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

using engine::Vec3;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformFixture : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    engine::Scene& scene() { return engine.scenes().active(); }
};

TEST_F(TransformFixture, WorldPoseComposesThroughEveryAncestor) {
    auto& a = scene().create("A");
    auto& b = scene().create("B", &a);
    auto& c = scene().create("C", &b);
    a.transform().setLocalPosition({10, 0, 0});
    a.transform().setLocalEulerAngles({0, 90, 0});  // local +z now points to world +x
    b.transform().setLocalPosition({0, 0, 5});
    b.transform().setLocalScale({2, 2, 2});
    c.transform().setLocalPosition({0, 1, 1});
    // The turn of A carries B's 5 units of local z onto world x: 10 + 5 = 15.
    expectNear(b.transform().position(), {15, 0, 0});
    // B's scale doubles C's offset (0, 1, 1) to (0, 2, 2), and A's turn moves the z part onto x:
    // 15 + 2 = 17, with y at 2.
    expectNear(c.transform().position(), {17, 2, 0});
    expectNear(c.transform().forward(), {1, 0, 0});
    expectNear(c.transform().eulerAngles(), {0, 90, 0}, 1e-3f);

    // A world position has to be taken back through the parents' rotation and scale to become a
    // local one.
    c.transform().setPosition({0, 0, 0});
    expectNear(c.transform().position(), {0, 0, 0});
    expectNear(c.transform().inverseTransformPoint(c.transform().transformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformFixture, ReparentingKeepsTheWorldPoseAndChildOrder) {
    auto& a = scene().create("A");
    auto& b = scene().create("B");
    auto& c = scene().create("C");
    a.transform().setLocalPosition({5, 0, 0});
    b.transform().setLocalPosition({1, 1, 1});
    b.transform().setParent(&a.transform());
    c.transform().setParent(&a.transform());
    expectNear(b.transform().position(), {1, 1, 1});
    // The parent sits at x = 5, so keeping world x at 1 needs a local x of 1 - 5 = -4.
    expectNear(b.transform().localPosition(), {-4, 1, 1});
    EXPECT_EQ(a.child(0), &b);
    EXPECT_EQ(a.child(1), &c);
    EXPECT_EQ(c.transform().siblingIndex(), 1u);
    // A cycle is refused.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformFixture, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 350, 0}, {45, 0, 270}, {300, 120, 15}};
    for (const Vec3& e : cases) {
        const Vec3 back = engine::eulerFromQuat(engine::quatFromEuler(e));
        // Different angle triples can describe one rotation, so the rotations are compared, not
        // the angles.
        const float d = glm::angle(engine::quatFromEuler(back) * glm::inverse(engine::quatFromEuler(e)));
        // A quaternion and its negative are the same rotation, so an angle close to a full turn
        // also counts as no difference.
        EXPECT_LT(std::min(d, 6.2831853f - d), 1e-3f) << e.x << "," << e.y << "," << e.z;
    }
    // The signed short way round: from 350 to 10 is +20 through zero, not -340.
    EXPECT_FLOAT_EQ(engine::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(engine::deltaAngle(10, 350), -20);
}

}  // namespace
