#pragma once
#include <random>
#include <vector>

#include "game/traffic/car.h"
#include "game/traffic/car_planner.h"
#include "game/traffic/junction_rules.h"
#include "game/traffic/junction_signals.h"
#include "game/traffic/lane_map.h"

namespace traffic {

// The cars of the city, moved along the lanes without physics: each picks its turns, keeps its
// distance to what is ahead (the bus included), obeys the lights and gives way elsewhere, pulls
// round a bus standing at a stop where the other lane is free, and backs off when the bus keeps
// it stuck. Cars come and go out of the player's sight so that about `population` stay near
// the bus. Everything follows from the seed and the steps: the same inputs give the same cars.
class TrafficSim {
public:
    struct Tuning {
        float leaveRadius = 200.f;         // m from the bus: a car further away leaves
        float spawnNear = 80.f;            // m: no car appears closer than this...
        float sightRadius = 150.f;         // ...nor within this ahead of the bus
        float pullRoundOffset = 7.f;       // m to the left: the other lane
        float pullRoundSpeed = 6.f;        // m/s
        float giveUpPass = 3.f;            // s nose to nose with an oncoming car before going back
        float holdBeforePullRound = 1.5f;  // s behind a bus at a stop
        float holdWhenStuck = 5.f;         // s behind a bus that just stands there
        float holdBeforeReversing = 8.f;
        float reverseDistance = 6.f;  // m
        float reverseSpeed = 1.5f;    // m/s
        float farRadius = 90.f;       // m from the bus: beyond it cars are stepped less often
    };
    TrafficSim(const LaneMap& map, const JunctionSignals& signals, unsigned seed);

    void setPopulation(int cars) { population_ = cars; }
    int population() const { return population_; }
    void setBus(const BusShape& bus) { bus_ = bus; }
    const BusShape& bus() const { return bus_; }
    void setCrossingBusy(JunctionRules::CrossingBusy busy) { rules_.setCrossingBusy(std::move(busy)); }

    // Puts a car on a lane; for tests and for spawning.
    Car& addCar(int lane, float s, int kind, float speed);
    // Cars leave beyond the leave radius and new ones appear out of sight until the population
    // is reached; `start` fills the city at once (before the first frame is seen).
    void populate(bool start);
    // Moves every car by `dt` seconds at game time `time`.
    void step(float dt, double time);
    // Hands a loose car back to the lanes from where it lies; false when no lane is near.
    bool rejoin(Car& car);

    const std::vector<Car>& cars() const { return cars_; }
    std::vector<Car>& cars() { return cars_; }
    const LaneMap& map() const { return map_; }
    const JunctionSignals& signals() const { return signals_; }

    // What a car has ahead along its way, and whether that is the bus; `busFar` is the
    // distance to the far end of the bus when it is.
    // headOn: what is nearest in the way is a car coming the other way.
    CarPlanner::Ahead lookAhead(const Car& car, bool* isBus = nullptr, float* busFar = nullptr,
                                bool* headOn = nullptr) const;
    // Whether the car, back in its own lane where it stands, would be beside the bus.
    bool besideTheBus(const Car& car) const;

private:
    struct Path {
        Vec2 points[16];
        float along[16];
        int count = 0;
        void add(Vec2 p);
    };
    Path pathAhead(const Car& car) const;
    bool canPullRound(const Car& car, float busFar) const;
    bool clearBehind(const Car& car) const;
    float roadLeft(const Car& car) const;
    float wantedSpeed(const Car& car) const;
    void decideWhenHeld(Car& car, bool heldByBus, float busFar, float dt);
    void stepCar(Car& car, float dt, double time);
    void advance(Car& car, float distance);
    void choosePlan(Car& car);
    void updatePose(Car& car) const;
    bool spawnOne(bool start);

    const LaneMap& map_;
    const JunctionSignals& signals_;
    CarPlanner planner_;
    JunctionRules rules_;
    Tuning tuning_;
    std::mt19937 rng_;
    std::vector<Car> cars_;
    BusShape bus_;
    int population_ = 0;
    int nextId_ = 1;
    unsigned frame_ = 0;
};

}  // namespace traffic
