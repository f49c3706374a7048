#include "engine/render/occlusion_buffer.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace {

using engine::Bounds;
using engine::Mat4;
using engine::Vec3;

Mat4 placed(const Vec3& centre, const Vec3& size) {
    return glm::scale(glm::translate(Mat4(1.f), centre), size);
}

const Bounds kUnit{Vec3(-0.5f), Vec3(0.5f)};

// The eye at the origin looking along +z at a 16:9 view, as the game's camera sees; a wall
// 30 m wide and 12 m high, 20 m ahead, and a second one to its right with a 2 m gap between.
struct OcclusionBufferTest : testing::Test {
    OcclusionBufferTest() {
        const Mat4 view = glm::lookAtLH(Vec3(0.f, 2.f, 0.f), Vec3(0.f, 2.f, 1.f), Vec3(0.f, 1.f, 0.f));
        viewProj = glm::perspectiveLH(glm::radians(60.f), 16.f / 9.f, 0.3f, 500.f) * view;
        buffer.begin(viewProj, 0.3f);
        buffer.addBox(wall);
        buffer.addBox(placed({19.f, 6.f, 20.f}, {4.f, 12.f, 1.f}));  // its left side at x = 17
    }
    Mat4 viewProj;
    const Mat4 wall = placed({0.f, 6.f, 20.f}, {30.f, 12.f, 1.f});  // x from -15 to 15
    engine::OcclusionBuffer buffer;
};

TEST_F(OcclusionBufferTest, HidesOnlyWhatLiesWhollyBehindTheBoxes) {
    struct Case {
        const char* what;
        Vec3 centre, size;
        bool hidden;
    };
    const Case cases[] = {
        {"a car behind the wall", {0.f, 1.f, 30.f}, {2.f, 1.5f, 4.f}, true},
        {"a tall block far behind it", {-5.f, 8.f, 80.f}, {10.f, 16.f, 10.f}, true},
        {"a sign hung in front of the wall", {0.f, 4.f, 10.f}, {2.f, 2.f, 1.f}, false},
        {"a sign 10 cm in front of its face", {0.f, 4.f, 18.9f}, {2.f, 2.f, 1.f}, false},
        {"a sign just behind its back", {0.f, 4.f, 21.5f}, {2.f, 2.f, 1.f}, true},
        // Hidden, but in the row of cells that the wall's top crosses: a cell counts only where
        // wholly covered.
        {"a wire just under the wall's top, far behind", {0.f, 22.25f, 40.f}, {4.f, 0.2f, 0.2f}, false},
        {"a tower behind it, its top above the wall", {0.f, 15.f, 40.f}, {3.f, 30.f, 3.f}, false},
        {"a car behind it, seen past its left end", {-26.f, 1.f, 30.f}, {4.f, 1.5f, 2.f}, false},
        {"a post seen through the gap between the walls", {33.f, 1.f, 40.f}, {0.3f, 2.f, 0.3f}, false},
        {"a post behind the second wall", {28.f, 1.f, 30.f}, {0.3f, 2.f, 0.3f}, true},
        {"the wall itself", {0.f, 6.f, 20.f}, {30.f, 12.f, 1.f}, false},
        {"something behind the eye", {0.f, 1.f, -10.f}, {2.f, 2.f, 2.f}, false},
        {"something round the eye", {0.f, 2.f, 0.f}, {2.f, 2.f, 2.f}, false},
        {"something off to the side, out of view", {-200.f, 1.f, 30.f}, {2.f, 2.f, 2.f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(buffer.hidden(placed(c.centre, c.size), kUnit), c.hidden) << c.what;
    // A shape's own box as its mesh has it: here, a mesh 2 m long placed at its centre.
    EXPECT_TRUE(
        buffer.hidden(glm::translate(Mat4(1.f), Vec3(0.f, 1.f, 30.f)), Bounds{Vec3(-1.f), Vec3(1.f)}));
}

TEST_F(OcclusionBufferTest, ABoxReachingBehindTheEyeOrTurnedEdgeOnCoversNothing) {
    const int covered = buffer.coveredCells();
    EXPECT_GT(covered, engine::OcclusionBuffer::kColumns * engine::OcclusionBuffer::kRows / 5) << "the walls";
    buffer.addBox(placed({0.f, 2.f, 5.f}, {40.f, 40.f, 20.f}));  // round the eye
    buffer.addBox(placed({0.f, 2.f, 10.f}, {5.f, 0.f, 5.f}));    // flat at eye height: edge on
    EXPECT_EQ(buffer.coveredCells(), covered);
    buffer.begin(viewProj, 0.3f);
    EXPECT_EQ(buffer.coveredCells(), 0) << "a new frame starts with nothing covered";
    EXPECT_FALSE(buffer.hidden(placed({0.f, 1.f, 30.f}, {2.f, 1.5f, 4.f}), kUnit));
}

// A box turned and seen from above still hides only what its faces cover: a building at 45
// degrees, what lies behind its corner hidden, what lies beside it not.
TEST_F(OcclusionBufferTest, ATurnedBoxSeenAtAnAngleHidesWhatLiesBehindIt) {
    const Mat4 view = glm::lookAtLH(Vec3(0.f, 30.f, -30.f), Vec3(0.f, 0.f, 20.f), Vec3(0.f, 1.f, 0.f));
    buffer.begin(glm::perspectiveLH(glm::radians(60.f), 16.f / 9.f, 0.3f, 500.f) * view, 0.3f);
    buffer.addBox(
        glm::rotate(placed({0.f, 10.f, 20.f}, {12.f, 20.f, 12.f}), glm::radians(45.f), Vec3(0.f, 1.f, 0.f)));
    EXPECT_TRUE(buffer.hidden(placed({0.f, 1.f, 32.f}, {2.f, 1.5f, 2.f}), kUnit));
    EXPECT_FALSE(buffer.hidden(placed({14.f, 1.f, 20.f}, {2.f, 1.5f, 2.f}), kUnit));
    EXPECT_FALSE(buffer.hidden(placed({0.f, 1.f, 8.f}, {2.f, 1.5f, 2.f}), kUnit)) << "before it";
}

}  // namespace
