#pragma once
#include <random>
#include <vector>

#include "game/traffic/car.h"
#include "game/traffic/junction_signals.h"
#include "game/traffic/walk_network.h"

namespace traffic {

// One person on the pavement.
struct Pedestrian {
    int id = 0;
    int look = 0;
    int link = -1;
    bool forward = true;   // walking from the link's corner a to b
    float t = 0.f;         // metres along the link
    float speed = 1.3f;    // m/s when walking
    bool waiting = false;  // at a crossing, for the light
    float stride = 0.f;    // phase of the legs, radians
    float aside = 0.f;     // m stepped to the side, away from the bus
    bool onRoad = false;   // on a crossing, off the kerb
    Vec2 position{0.f};
    Vec2 heading{0.f, 1.f};
};

// The people of the city: they walk round the blocks and cross at the crossings when their
// light lets them set off; they step aside from a bus that comes onto the pavement. Like the
// cars they come and go out of the player's sight.
class Crowd {
public:
    Crowd(const WalkNetwork& network, const JunctionSignals& signals, unsigned seed);

    void setPopulation(int people) { population_ = people; }
    void setBus(const BusShape& bus) { bus_ = bus; }
    Pedestrian& add(int link, float t, bool forward);
    void populate(bool start);
    void step(float dt, double time);
    // Someone is on, or stepping onto, the crossing over an arm of a junction.
    bool crossingBusy(int junction, int arm) const;

    const std::vector<Pedestrian>& people() const { return people_; }

private:
    void arrive(Pedestrian& p, int corner);
    void place(Pedestrian& p) const;
    bool spawnOne(bool start);

    const WalkNetwork& network_;
    const JunctionSignals& signals_;
    std::mt19937 rng_;
    std::vector<Pedestrian> people_;
    BusShape bus_;
    int population_ = 0;
    int nextId_ = 1;
};

}  // namespace traffic
