#pragma once
#include <vector>

#include "engine/core/math.h"

namespace scenes {

// A rectangle on the ground plan: world X from x0 to x1, Z from z0 to z1.
struct PlanArea {
    float x0, x1, z0, z1;
};

// A line of kerb stones where a pavement meets the road, on the ground plan (x, z): from `from`
// to `to`, the pavement lying on the side `inward` points to.
struct KerbLine {
    engine::Vec2 from, to, inward;
};

// Where a block's pavement meets the road: its four sides less the mouths of the lay-bys cut
// into it (`cuts`, each within the block and open on one of its sides), and round the inner
// sides of each lay-by.
std::vector<KerbLine> kerbLines(const PlanArea& block, const std::vector<PlanArea>& cuts);

}  // namespace scenes
