// The bot's eye on the traffic: it stops behind a car in its way, and pulls round one that
// stands there only while the other lane is free.
#include "app/autopilot/traffic_watch.h"

#include <gtest/gtest.h>

#include "game/traffic/junction_signals.h"
#include "game/traffic/lane_map.h"
#include "game/traffic/traffic_sim.h"

namespace {

using traffic::Vec2;

// One straight road along +z, a lane each way, 300 m long.
struct Road {
    traffic::LaneMap map;
    int north = -1, south = -1;
    Road() {
        north = map.addLane({3.5f, 0.f}, {3.5f, 300.f}, -1, 10.f);
        south = map.addLane({-3.5f, 300.f}, {-3.5f, 0.f}, -1, 10.f);
        map.pairReverseLanes();
    }
};

TEST(TrafficWatch, StopsBehindACarAndPullsRoundOnlyOneThatStandsWithTheOtherLaneFree) {
    struct Case {
        const char* name;
        float carSpeed;  // of the car ahead
        bool oncoming;   // a car in the other lane beside it
        bool expectShift;
    };
    const Case cases[] = {
        {"a car standing, other lane free", 0.f, false, true},
        {"a car standing, a car in the other lane", 0.f, true, false},
        {"a car driving on ahead", 6.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road road;
        const traffic::JunctionSignals signals(road.map, 1u);
        traffic::TrafficSim sim(road.map, signals, 1u);
        app::TrafficWatch::Bus bus;
        bus.position = {3.5f, 60.f};
        bus.heading = {0.f, 1.f};
        // Its rear 3 m from the bus: as close as the bus comes.
        traffic::Car& ahead = sim.addCar(road.north, 60.f + bus.halfLength + 3.f + 2.35f, 1, c.carSpeed);
        ahead.loose = c.carSpeed == 0.f;  // knocked aside: the lanes do not move it
        if (c.oncoming) sim.addCar(road.south, 300.f - 75.f, 1, 0.f).loose = true;
        const std::vector<glm::vec2> path{bus.position, bus.position + glm::vec2(0.f, 70.f)};
        app::TrafficWatch watch;
        float shift = 0.f, limit = -1.f;
        for (int k = 0; k < 10 * 60 && shift == 0.f; ++k) {
            const double now = k / 60.0;
            shift = watch.shift(sim, bus, 400.f, now);
            limit = watch.speedLimit(sim, bus, app::TrafficWatch::shifted(path, shift), now);
            if (c.carSpeed > 0.f) sim.step(1.f / 60.f, now);
        }
        if (c.carSpeed == 0.f && !c.expectShift) {
            EXPECT_GE(limit, 0.f);
            EXPECT_LT(limit, 0.3f) << "does not stop behind the car";
        }
        EXPECT_EQ(shift > 0.f, c.expectShift);
        if (c.expectShift) {
            EXPECT_FLOAT_EQ(shift, app::TrafficWatch::kOtherLane);
            EXPECT_LT(limit, 0.f) << "the other lane should be clear to drive";
        }
    }
}

}  // namespace
