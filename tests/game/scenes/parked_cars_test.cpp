// The parked cars of the city: in lay-bys off the carriageway, clear of the lanes, the stops'
// bays and the junctions; solid to the bus, at no cost to the mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/driving_input.h"
#include "game/content/bus_catalog.h"
#include "game/content/city_layout.h"
#include "game/content/road_graph.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/scenes/city_builder.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "game/traffic/lane_map.h"
#include "tests/support/game_fixture.h"

namespace {

using content::CityLayout;
using engine::Vec2;
using engine::Vec3;

// A box on the ground: centre, unit axes and half sizes along them.
struct Footprint {
    // The axes must be unit length and at right angles, as the distances below come straight from
    // dot products. In a Vec2 here, y holds the world's z.
    Vec2 centre, ahead, side;
    float halfLength = 0.f, halfWidth = 0.f;

    // Measures how far the point lies beyond the box along each axis, and 0 for an axis on which
    // it is within. With half sizes 2 and 1, a point 5 ahead and 5 to the side is 3 and 4 beyond,
    // so 5 away; a point inside gives 0.
    float distanceTo(Vec2 p) const {
        const Vec2 d = p - centre;
        const float a = std::max(std::fabs(glm::dot(d, ahead)) - halfLength, 0.f);
        const float s = std::max(std::fabs(glm::dot(d, side)) - halfWidth, 0.f);
        return std::hypot(a, s);
    }
    // To the nearest point of a segment, sampled every 10 cm.
    float distanceTo(Vec2 a, Vec2 b) const {
        // At least one step, so a segment shorter than 10 cm, even one of no length, does not
        // divide by zero. The count is rounded down: 0.95 m gives 9 steps, each slightly over 10
        // cm.
        const int steps = std::max(1, static_cast<int>(glm::length(b - a) / 0.1f));
        float best = 1e9f;
        for (int k = 0; k <= steps; ++k)
            best =
                std::min(best, distanceTo(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps))));
        return best;
    }
    std::vector<Vec2> corners() const {
        std::vector<Vec2> out;
        for (float a : {-1.f, 1.f})
            for (float s : {-1.f, 1.f})
                out.push_back(centre + ahead * (a * halfLength) + side * (s * halfWidth));
        return out;
    }
};

// Drops the height and normalises again, so a slight tilt does not shorten the axes. The
// collider's z is the length along forward and its x the width along right. Without a box the
// footprint shrinks to a point.
Footprint footprintOf(const engine::SceneObject& car) {
    const auto* box = car.get<engine::BoxCollider>();
    const Vec3 p = car.transform().position(), f = car.transform().forward(), r = car.transform().right();
    return {{p.x, p.z},
            glm::normalize(Vec2(f.x, f.z)),
            glm::normalize(Vec2(r.x, r.z)),
            box ? 0.5f * box->size().z : 0.f,
            box ? 0.5f * box->size().x : 0.f};
}

// Takes the width from the catalogue, so a wider bus added there tightens the clearance test by
// itself.
float widestBus() {
    float w = 0.f;
    for (const auto& bus : content::BusCatalog::all()) w = std::max(w, bus.size.x);
    return w;
}

// Builds only the city, without the game or a mission. The car pointers are borrowed from the
// scene, which lives as long as the fixture's engine. If the group of cars is not found, the
// assertion in SetUp keeps the test body from running.
class ParkedCarsInTheCity : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.log().setEcho(false);
        scenes::buildCity(engine_.scenes().active(), city_);
        const engine::SceneObject* group = engine_.scenes().active().find("City/ParkedCars");
        ASSERT_NE(group, nullptr);
        for (engine::Transform* t : group->transform().children()) cars_.push_back(&t->object());
    }
    const CityLayout& city_ = content::cityLayout();
    engine::Engine engine_{engine::Engine::Config{}};
    std::vector<engine::SceneObject*> cars_;
};

TEST_F(ParkedCarsInTheCity, MostBaysHoldACarOfSomeKindAndEverySolid) {
    int bays = 0;
    for (const content::LayBy& l : city_.layBys()) bays += l.bays;
    ASSERT_GT(bays, 40);
    // Whole-number arithmetic: with 50 bays there must be more than 30 cars and fewer than 50.
    EXPECT_GT(cars_.size(), static_cast<std::size_t>(bays) * 3 / 5);
    EXPECT_LT(cars_.size(), static_cast<std::size_t>(bays));  // some bays stand empty
    // Cars are named after their kind, so the set of names counts the different kinds and not the
    // cars.
    std::set<std::string> kinds;
    for (const engine::SceneObject* car : cars_) {
        kinds.insert(car->name());
        const auto* box = car->get<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << car->name();
        // A trigger would let the bus pass through, and a rigidbody would let it shove the car
        // away.
        EXPECT_FALSE(box->isTrigger());
        EXPECT_EQ(car->get<engine::Rigidbody>(), nullptr) << "a parked car is pushed about";
        EXPECT_GT(box->size().y, 1.2f);
    }
    EXPECT_GE(kinds.size(), 3u);
}

TEST_F(ParkedCarsInTheCity, KeepOffTheCarriagewayAndClearOfLanesBaysAndJunctions) {
    const traffic::LaneMap map = traffic::LaneMap::fromRoadGraph(content::RoadGraph::build(city_));
    // The widest bus, driven down the middle of any lane or turn, passes with room to spare.
    const float laneRoom = 0.5f * widestBus() + 0.6f;
    for (const engine::SceneObject* car : cars_) {
        const Footprint f = footprintOf(*car);
        const Vec3 at{f.centre.x, 0.f, f.centre.y};
        SCOPED_TRACE(testing::Message() << car->name() << " at " << at.x << ", " << at.z);
        for (const Vec2& c : f.corners()) EXPECT_FALSE(city_.onRoad({c.x, 0.f, c.y})) << "on the carriageway";
        // Starts far beyond any real distance and takes the minimum over all lanes and all pieces
        // of every turn. Writing the turn's loop as k + 1 < size keeps it from wrapping round when
        // a turn has no points.
        float nearestLane = 1e9f;
        for (const auto& lane : map.lanes())
            nearestLane = std::min(nearestLane, f.distanceTo(lane.start, lane.end));
        for (const auto& turn : map.turns())
            for (std::size_t k = 0; k + 1 < turn.points.size(); ++k)
                nearestLane = std::min(nearestLane, f.distanceTo(turn.points[k], turn.points[k + 1]));
        EXPECT_GT(nearestLane, laneRoom);
        // A stop's bay and the metres a bus needs to pull in and out of it.
        for (const auto* set : {&city_.levelOneSet, &city_.cityWideSet})
            for (const auto& plan : *set)
                for (const auto& site : {plan.pickup, plan.destination}) {
                    const Vec3 b = city_.position(site), d = city_.direction(site);
                    // The side axis is the direction turned by a quarter: (0, 1) becomes (-1, 0).
                    // Which of the two sides it points to makes no difference, as the box is
                    // symmetric.
                    const Footprint bay{{b.x, b.z},
                                        {d.x, d.z},
                                        {-d.z, d.x},
                                        0.5f * CityLayout::kBayLength,
                                        0.5f * CityLayout::kBayWidth};
                    float gap = 1e9f;
                    // The gap is the smallest distance from one of the car's corners to the bay.
                    for (const Vec2& c : f.corners()) gap = std::min(gap, bay.distanceTo(c));
                    EXPECT_GT(gap, 8.f) << "beside a stop's bay";
                }
        // Junction squares, the zebra crossings before them and the corners a long bus sweeps.
        for (const auto& r : city_.roadPieces()) {
            if (!r.junction) continue;
            // Lies along the world axes, so size.x is taken as the length and size.y as the width.
            const Footprint square{r.centre, {1.f, 0.f}, {0.f, 1.f}, 0.5f * r.size.x, 0.5f * r.size.y};
            float gap = 1e9f;
            for (const Vec2& c : f.corners()) gap = std::min(gap, square.distanceTo(c));
            EXPECT_GT(gap, 15.f) << "by a junction";
        }
    }
}

TEST(ParkedCarsInTheDrive, TheBusStopsAgainstOneAndTheMissionGoesOn) {
    testsupport::GameFixture game;
    // Traffic is off, so a moving car cannot stop the bus and be mistaken for the parked one.
    game.engine().settings().set("Traffic", "off");
    game.store().set(keys::Level, 8);
    game.store().set(keys::Vehicle, 1);
    scenes::registerAll(game.engine().scenes());
    game.load("Game Play", 3, {});
    game.seconds(2.f);
    engine::SceneObject& bus = *GameManager::instance->Vehicle.get();
    engine::SceneObject* cars = game.scene().find("City/ParkedCars");
    ASSERT_TRUE(cars && !cars->transform().children().empty());
    engine::SceneObject& car = cars->transform().children().front()->object();
    const Footprint f = footprintOf(car);
    const std::vector<content::LayBy> layBys = content::cityLayout().layBys();
    // The lay-by is looked up from the car's centre because its outward direction tells which way
    // the kerb lies.
    const auto layBy = std::find_if(layBys.begin(), layBys.end(), [&](const content::LayBy& l) {
        return l.contains({f.centre.x, 0.f, f.centre.y});
    });
    ASSERT_NE(layBy, layBys.end());
    // The bus across the road, its nose 1.5 m from the car's side, heading for the kerb.
    const Vec2 out = layBy->outward;
    // The bus is placed by its centre, so half its length counts too. For a car 1.8 m wide and a
    // bus 10 m long, the centre goes 0.9 + 1.5 + 5 = 7.4 m back from the car's centre.
    const float busHalf = 0.5f * content::BusCatalog::bus(1).size.z;
    const Vec2 start = f.centre - out * (f.halfWidth + 1.5f + busHalf);
    const Vec3 carBefore = car.transform().position();
    // The yaw is atan2(x, z), which is 0 along +z and 90 degrees along +x.
    bus.transform().setPositionAndRotation(
        {start.x, 0.3f, start.y}, engine::quatFromEuler({0.f, glm::degrees(std::atan2(out.x, out.y)), 0.f}));
    // Clears what speed and spin the bus had gathered at its spawn point, so that it starts here
    // from rest.
    if (auto* rb = bus.get<engine::Rigidbody>()) {
        rb->setVelocity(Vec3(0.f));
        rb->setAngularVelocity(Vec3(0.f));
    }
    HoodScript& hud = *HoodScript::instance.get();
    auto* input = bus.get<engine::DrivingInput>();
    ASSERT_NE(input, nullptr);
    // Four seconds at 60 frames a second, with full throttle set again before each frame.
    for (int k = 0; k < 4 * 60; ++k) {
        engine::DrivingCommand full;
        full.throttle = 1.f;
        input->setOverride(full);
        game.frames(1);
    }
    const Vec3 p = bus.transform().position();
    // Only movement towards the kerb counts. The nose has 1.5 m to go, so a bus stopped by the car
    // ends near that figure; more than 2 m would mean it had pushed through.
    const float travelled = glm::dot(Vec2(p.x, p.z) - start, out);
    EXPECT_GT(travelled, 0.5f) << "the bus never reached the car";
    EXPECT_LT(travelled, 2.f) << "the bus went through the car";
    EXPECT_LT(glm::length(car.transform().position() - carBefore), 1e-3f);
    EXPECT_FALSE(hud.gameOver);
}

}  // namespace
