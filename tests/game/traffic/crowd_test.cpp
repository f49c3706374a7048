// People on the pavement round one junction with no roads: four kerbs of 19.8 m.
#include "game/traffic/crowd.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/traffic/junction_signals.h"
#include "game/traffic/lane_map.h"
#include "game/traffic/walk_network.h"

namespace {

using traffic::Crowd;
using traffic::Pedestrian;
using traffic::Vec2;

constexpr float kDt = 1.f / 60.f;

struct Block {
    traffic::LaneMap map;
    traffic::JunctionSignals signals;
    std::unique_ptr<traffic::WalkNetwork> walks;
    std::unique_ptr<Crowd> crowd;
    double time = 0.0;

    Block() {
        map.addJunction({0.f, 0.f});
        walks = std::make_unique<traffic::WalkNetwork>(map);
        crowd = std::make_unique<Crowd>(*walks, signals, 7u);
    }
    // The kerb that runs along +z at x = 9.9.
    int eastKerb() const {
        for (std::size_t l = 0; l < walks->links().size(); ++l) {
            const auto& link = walks->link(static_cast<int>(l));
            const Vec2 a = walks->corner(link.a), b = walks->corner(link.b);
            if (a.x > 9.f && b.x > 9.f) return static_cast<int>(l);
        }
        return -1;
    }
    const Pedestrian* byId(int id) const {
        for (const Pedestrian& p : crowd->people())
            if (p.id == id) return &p;
        return nullptr;
    }
    void seconds(float s) {
        for (int k = 0; k < static_cast<int>(s / kDt); ++k) {
            crowd->step(kDt, time);
            time += kDt;
        }
    }
};

TEST(Crowd, NoOneWalksThroughAKeptClearSpotAndWhoStoodInItIsGone) {
    Block b;
    const int kerb = b.eastKerb();
    ASSERT_GE(kerb, 0);
    const auto& link = b.walks->link(kerb);
    const bool north = b.walks->corner(link.b).y > b.walks->corner(link.a).y;
    // Both walk north along the kerb: one from its south end, one standing at the spot.
    const int walker = b.crowd->add(kerb, 0.f, north).id;
    const int standing = b.crowd->add(kerb, 14.9f, north).id;
    const Vec2 spot{9.9f, 5.f};
    ASSERT_LT(glm::length(b.byId(standing)->position - spot), 0.1f);

    b.crowd->keepClear(spot);
    EXPECT_EQ(b.byId(standing), nullptr);
    float nearest = 1e9f;
    for (int s = 0; s < 30; ++s) {
        b.seconds(1.f);
        nearest = std::min(nearest, glm::length(b.byId(walker)->position - spot));
    }
    EXPECT_GE(nearest, Crowd::kClearRadius - 0.05f);
    EXPECT_LT(nearest, Crowd::kClearRadius + 0.2f);  // waiting at its edge, not turned away

    // Once the spot is free again, the walk goes on past it.
    b.crowd->keepClear(std::nullopt);
    b.seconds(6.f);
    const Pedestrian* p = b.byId(walker);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->position.y > spot.y + 1.f || p->link != kerb);
}

}  // namespace
