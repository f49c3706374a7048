// Where a block's pavement meets the road: round its sides, and round the lay-bys cut into it.
#include "game/scenes/kerb_lines.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

namespace {

using engine::Vec2;
using scenes::KerbLine;
using scenes::PlanArea;

bool inside(const PlanArea& a, Vec2 p) { return p.x > a.x0 && p.x < a.x1 && p.y > a.z0 && p.y < a.z1; }

float length(const std::vector<KerbLine>& lines) {
    float sum = 0.f;
    for (const KerbLine& k : lines) sum += glm::distance(k.from, k.to);
    return sum;
}

TEST(KerbLines, RunRoundTheBlockAndRoundEachLayByButNotAcrossItsMouth) {
    const PlanArea block{0.f, 40.f, 0.f, 30.f};
    struct Case {
        const char* name;
        std::vector<PlanArea> cuts;
        std::size_t lines;
        float length;
    };
    const Case cases[] = {
        {"no lay-by", {}, 4, 140.f},
        // 12 m of the south side open, 2.3 m deep: the side in two, and three sides round the bay.
        {"a lay-by on the south side", {{10.f, 22.f, 0.f, 2.3f}}, 8, 140.f + 2.f * 2.3f},
        {"one on the east side and one on the north",
         {{37.7f, 40.f, 5.f, 17.f}, {4.f, 16.f, 27.7f, 30.f}},
         12,
         140.f + 4.f * 2.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<KerbLine> lines = scenes::kerbLines(block, c.cuts);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_NEAR(length(lines), c.length, 1e-3f);
        for (const KerbLine& k : lines) {
            // Just inward of the stones is pavement: inside the block and in no lay-by.
            const Vec2 pavement = 0.5f * (k.from + k.to) + 0.1f * k.inward;
            EXPECT_TRUE(inside(block, pavement));
            for (const PlanArea& cut : c.cuts) {
                EXPECT_FALSE(inside(cut, pavement));
                // No kerb across a mouth, where the cars drive in.
                const Vec2 mid = 0.5f * (k.from + k.to);
                const bool onMouth =
                    (mid.y == block.z0 || mid.y == block.z1 || mid.x == block.x0 || mid.x == block.x1) &&
                    mid.x >= cut.x0 && mid.x <= cut.x1 && mid.y >= cut.z0 && mid.y <= cut.z1;
                EXPECT_FALSE(onMouth);
            }
        }
    }
}

}  // namespace
