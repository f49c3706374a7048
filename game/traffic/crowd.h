#pragma once
#include <optional>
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
    // While set, no one walks into the circle round `spot` (where a cut-scene's camera stands,
    // so that no one walks through its shot): who comes up to it waits at its edge, and who
    // stood in it when it was set has gone (the cut-scene opens on black). Unset, they walk on.
    void keepClear(std::optional<Vec2> spot);
    static constexpr float kClearRadius = 4.f;  // m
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
    std::optional<Vec2> clear_;
    int population_ = 0;
    int nextId_ = 1;
};

}  // namespace traffic
