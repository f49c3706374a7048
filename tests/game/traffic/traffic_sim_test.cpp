// The car planner and the junction rules on a single crossroads.
#include "game/traffic/traffic_sim.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/traffic/junction_signals.h"
#include "game/traffic/lane_map.h"

namespace {

using traffic::BusShape;
using traffic::Car;
using traffic::LaneMap;
using traffic::Light;
using traffic::TrafficSim;
using traffic::Vec2;

constexpr float kArm = 80.f;
constexpr float kDt = 1.f / 60.f;

Vec2 rightOf(Vec2 d) { return {d.y, -d.x}; }

// One junction at the origin with four arms of two lanes each; the lanes leaving it end at
// the far end of their arm.
struct Crossroads {
    LaneMap map;
    int arriving[4] = {};  // from +x, -x, +z, -z: lanes driving toward the centre
    int leaving[4] = {};

    explicit Crossroads(bool lights) {
        const int j = map.addJunction({0.f, 0.f});
        const Vec2 dirs[4] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
        for (int a = 0; a < 4; ++a) {
            const Vec2 d = dirs[a];
            arriving[a] = map.addLane(d * kArm + rightOf(-d) * 3.5f, d * 7.f + rightOf(-d) * 3.5f, j, 10.f);
            leaving[a] = map.addLane(d * 7.f + rightOf(d) * 3.5f, d * kArm + rightOf(d) * 3.5f, -1, 10.f);
        }
        map.buildTurns();
        map.pairReverseLanes();
        if (lights) map.placeLights(5.f);
    }
};

// The first game time at which a road's light has just turned red.
double redStarts(const traffic::JunctionSignals& signals, bool alongX) {
    for (double t = 0.0; t < 200.0; t += 0.05)
        if (signals.light(0, alongX, t) == Light::Red && signals.light(0, alongX, t - 0.05) != Light::Red)
            return t;
    return -1.0;
}

struct Clock {
    TrafficSim& sim;
    double time;
    void seconds(float s) {
        for (int k = 0; k < static_cast<int>(s / kDt); ++k) {
            sim.step(kDt, time);
            time += kDt;
        }
    }
};

const Car* byId(const TrafficSim& sim, int id) {
    for (const Car& c : sim.cars())
        if (c.id == id) return &c;
    return nullptr;
}

BusShape standingBus(Vec2 centre, Vec2 heading, bool atStop) {
    BusShape bus;
    bus.present = true;
    bus.position = centre;
    bus.heading = heading;
    bus.atStop = atStop;
    return bus;
}

TEST(TrafficJunctions, RedLightHoldsCarsAtTheLineAndGreenLetsThemThrough) {
    Crossroads x(true);
    const traffic::JunctionSignals signals(x.map, 7u);
    ASSERT_TRUE(x.map.junction(0).lights);
    // From +x driving toward -x: a road along X.
    const double red = redStarts(signals, true);
    ASSERT_GE(red, 0.0);
    TrafficSim sim(x.map, signals, 1u);
    const int id = sim.addCar(x.arriving[0], 30.f, 1, 8.f).id;
    Clock run{sim, red};
    run.seconds(15.f);  // red lasts longer than this
    const Car* car = byId(sim, id);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->lane, x.arriving[0]) << "ran the red light";
    EXPECT_LT(car->speed, 0.05f);
    const float front = car->s + car->halfLength;
    EXPECT_LE(front, x.map.lane(x.arriving[0]).length - 5.f) << "stopped on the crossing";
    EXPECT_GE(front, x.map.lane(x.arriving[0]).length - 9.f) << "stopped short of the line";
    run.seconds(25.f);  // green comes within this
    car = byId(sim, id);
    EXPECT_NE(car->lane, x.arriving[0]) << "did not go on green";
}

TEST(TrafficJunctions, GiveWayWaitsForACarInTheJunction) {
    struct Case {
        const char* name;
        bool crossTraffic;
    };
    for (const Case& c : {Case{"another car in the junction", true}, Case{"empty junction", false}}) {
        SCOPED_TRACE(c.name);
        Crossroads x(false);
        const traffic::JunctionSignals signals(x.map, 7u);
        TrafficSim sim(x.map, signals, 3u);
        // A car from -z crossing the junction now, slowly; ours comes from +x toward the line.
        if (c.crossTraffic) {
            const int fromSouth = x.arriving[3];
            int straight = -1;
            for (int t : x.map.lane(fromSouth).turns)
                if (x.map.turn(t).kind == LaneMap::TurnKind::Straight) straight = t;
            ASSERT_GE(straight, 0);
            Car& other = sim.addCar(fromSouth, x.map.lane(fromSouth).length - 0.5f, 1, 0.f);
            other.plan = straight;
            other.committed = true;
            sim.step(kDt, 0.0);  // onto its turn
        }
        const float line = x.map.lane(x.arriving[0]).length;
        const int id = sim.addCar(x.arriving[0], line - 12.f, 1, 4.f).id;
        Clock run{sim, 0.0};
        run.seconds(2.5f);
        const Car* car = byId(sim, id);
        if (c.crossTraffic) {
            EXPECT_EQ(car->lane, x.arriving[0]) << "entered an occupied junction";
            EXPECT_LE(car->s + car->halfLength, line - 0.9f);
            run.seconds(15.f);
            EXPECT_NE(byId(sim, id)->lane, x.arriving[0]) << "never went once the junction was free";
        } else {
            EXPECT_NE(car->lane, x.arriving[0]) << "waited at an empty junction";
        }
    }
}

TEST(TrafficCars, KeepTheirDistanceWhenTheCarAheadBrakes) {
    Crossroads x(false);
    const traffic::JunctionSignals signals(x.map, 7u);
    TrafficSim sim(x.map, signals, 5u);
    // Both head for the dead end of a leaving lane: the first brakes for it, the second for the first.
    const int lane = x.leaving[2];
    const int leader = sim.addCar(lane, 40.f, 3, 10.f).id;
    const int follower = sim.addCar(lane, 20.f, 0, 10.f).id;
    Clock run{sim, 0.0};
    float closest = 1e9f;
    for (int k = 0; k < 20 * 60; ++k) {
        run.seconds(kDt);
        const Car* a = byId(sim, leader);
        const Car* b = byId(sim, follower);
        closest = std::min(closest, (a->s - a->halfLength) - (b->s + b->halfLength));
    }
    EXPECT_GT(closest, 1.f);
    EXPECT_LT(byId(sim, follower)->speed, 0.05f);
    EXPECT_LT(byId(sim, leader)->speed, 0.05f);
    EXPECT_LT(closest, 4.f) << "stopped needlessly far back";
}

// The footprint of the bus and a car overlap.
bool touches(const Car& car, const BusShape& bus) {
    const Vec2 rel = car.position - bus.position;
    const float along = std::fabs(glm::dot(rel, bus.heading));
    const float side = std::fabs(glm::dot(rel, traffic::leftOf(bus.heading)));
    return along < bus.halfLength + car.halfLength && side < bus.halfWidth + car.halfWidth;
}

TEST(TrafficCars, PullRoundABusAtAStopOnlyWhereTheOtherLaneIsFree) {
    struct Case {
        const char* name;
        bool busAtStop;
        bool otherLaneTaken;
        bool expectPast;     // the car ends up beyond the bus, back in its lane
        bool expectReverse;  // it backs off instead
    };
    const Case cases[] = {
        {"bus at a stop, other lane free", true, false, true, false},
        {"bus at a stop, other lane taken", true, true, false, false},
        {"bus standing in the lane, other lane free", false, false, true, false},
        {"bus standing in the lane, other lane taken", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crossroads x(false);
        const traffic::JunctionSignals signals(x.map, 7u);
        TrafficSim sim(x.map, signals, 9u);
        const int lane = x.leaving[2];  // heading +z
        const LaneMap::Lane& l = x.map.lane(lane);
        const BusShape bus = standingBus(x.map.lanePoint(lane, 40.f), l.dir, c.busAtStop);
        sim.setBus(bus);
        if (c.otherLaneTaken) {  // a broken-down car in the other lane beside the bus
            Car& parked = sim.addCar(lane, 40.f, 1, 0.f);
            parked.position = x.map.lanePoint(lane, 40.f) + traffic::leftOf(l.dir) * 7.f;
            parked.heading = -l.dir;
            parked.loose = true;
        }
        const int id = sim.addCar(lane, 10.f, 1, 6.f).id;
        Clock run{sim, 0.0};
        bool hit = false;
        float minS = 1e9f;
        for (int k = 0; k < 25 * 60; ++k) {
            run.seconds(kDt);
            const Car* car = byId(sim, id);
            hit = hit || touches(*car, bus);
            if (k > 4 * 60) minS = std::min(minS, car->s);
        }
        const Car* car = byId(sim, id);
        EXPECT_FALSE(hit) << "drove into the bus";
        const float busRear = 40.f - bus.halfLength;
        if (c.expectPast) {
            EXPECT_GT(car->s, 40.f + bus.halfLength + car->halfLength);
            EXPECT_NEAR(car->lateral, 0.f, 0.1f) << "did not come back to its lane";
        } else {
            EXPECT_LT(car->s + car->halfLength, busRear) << "went round with the other lane taken";
        }
        if (c.expectReverse) {
            EXPECT_LT(minS, 40.f - bus.halfLength - car->halfLength - 5.f) << "did not back off";
        }
    }
}

TEST(TrafficCars, APassThatMeetsAnOncomingCarIsGivenUp) {
    Crossroads x(false);
    const traffic::JunctionSignals signals(x.map, 7u);
    TrafficSim sim(x.map, signals, 9u);
    // Out in the other lane, pulling round, when a car comes the other way and stops nose to
    // nose with it: one of the two must give way, or the street is shut for good.
    Car& passer = sim.addCar(x.leaving[2], 30.f, 1, 0.f);  // heading +z, at z = 37
    passer.lateral = passer.lateralTarget = TrafficSim::Tuning{}.pullRoundOffset;
    passer.passLeft = 30.f;
    const int passerId = passer.id;
    const int oncomingId = sim.addCar(x.arriving[2], 36.f, 1, 0.f).id;  // heading -z, at z = 44
    Clock run{sim, 0.0};
    run.seconds(20.f);
    const Car* p = byId(sim, passerId);
    const Car* o = byId(sim, oncomingId);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->lateral, 0.f, 0.1f) << "still out in the other lane";
    // Gone, or well past where the passer stands.
    EXPECT_TRUE(!o || o->position.y < p->position.y - 5.f) << "the oncoming car is still held";
}

TEST(TrafficCars, SameSeedSameTraffic) {
    auto positions = [](unsigned seed) {
        Crossroads x(true);
        const traffic::JunctionSignals signals(x.map, seed);
        TrafficSim sim(x.map, signals, seed);
        sim.setBus(standingBus({0.f, 120.f}, {0.f, 1.f}, false));
        sim.setPopulation(6);
        sim.populate(true);
        Clock run{sim, 0.0};
        run.seconds(20.f);
        std::vector<float> out;
        for (const Car& c : sim.cars()) {
            out.push_back(c.position.x);
            out.push_back(c.position.y);
        }
        return out;
    };
    const auto a = positions(11u);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, positions(11u));
    EXPECT_NE(a, positions(12u));
}

}  // namespace
