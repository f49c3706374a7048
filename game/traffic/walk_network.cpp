#include "game/traffic/walk_network.h"

#include <glm/geometric.hpp>

namespace traffic {

namespace {
// Corner k of a junction: bit 0 set on the +x side, bit 1 on the +z side.
Vec2 cornerOffset(int k) {
    return {(k & 1) ? WalkNetwork::kCorner : -WalkNetwork::kCorner,
            (k & 2) ? WalkNetwork::kCorner : -WalkNetwork::kCorner};
}
}  // namespace

void WalkNetwork::join(int a, int b, int junction, int arm, bool alongX) {
    Link l{
        a,        b,
        junction, arm,
        alongX,   glm::length(corners_[static_cast<std::size_t>(a)] - corners_[static_cast<std::size_t>(b)])};
    links_.push_back(l);
    at_[static_cast<std::size_t>(a)].push_back(static_cast<int>(links_.size()) - 1);
    at_[static_cast<std::size_t>(b)].push_back(static_cast<int>(links_.size()) - 1);
}

WalkNetwork::WalkNetwork(const LaneMap& map) {
    const auto& junctions = map.junctions();
    for (const auto& j : junctions)
        for (int k = 0; k < 4; ++k) corners_.push_back(j.centre + cornerOffset(k));
    at_.resize(corners_.size());
    auto cornerOf = [](std::size_t j, int k) {
        return static_cast<int>(4 * j + static_cast<std::size_t>(k));
    };
    // The arms of each junction, from the lanes that leave it.
    for (std::size_t j = 0; j < junctions.size(); ++j) {
        bool arm[4] = {false, false, false, false};
        for (int out : junctions[j].out) arm[LaneMap::armOf(map.lane(out).dir)] = true;
        // Arm 0 (+x) and 1 (-x) separate the corners of their side from each other along z.
        const int pairs[4][2] = {{1, 3}, {0, 2}, {2, 3}, {0, 1}};
        for (int a = 0; a < 4; ++a) {
            const int c0 = cornerOf(j, pairs[a][0]), c1 = cornerOf(j, pairs[a][1]);
            if (!arm[a])
                join(c0, c1, -1, -1, false);  // no road there: the pavement goes round
            else if (junctions[j].lights)
                join(c0, c1, static_cast<int>(j), a, a < 2);
        }
        // Along the kerbs to the next junction in +x and +z.
        for (std::size_t n = 0; n < junctions.size(); ++n) {
            const Vec2 d = junctions[n].centre - junctions[j].centre;
            const bool east = d.x > 1.f && std::fabs(d.y) < 1.f && arm[0];
            const bool north = d.y > 1.f && std::fabs(d.x) < 1.f && arm[2];
            if (east && d.x < 100.f) {
                join(cornerOf(j, 1), cornerOf(n, 0), -1, -1, false);
                join(cornerOf(j, 3), cornerOf(n, 2), -1, -1, false);
            }
            if (north && d.y < 100.f) {
                join(cornerOf(j, 2), cornerOf(n, 0), -1, -1, false);
                join(cornerOf(j, 3), cornerOf(n, 1), -1, -1, false);
            }
        }
    }
}

std::vector<const WalkNetwork::Link*> WalkNetwork::crossings() const {
    std::vector<const Link*> out;
    for (const Link& l : links_)
        if (l.junction >= 0) out.push_back(&l);
    return out;
}

}  // namespace traffic
