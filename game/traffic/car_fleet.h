#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/traffic/car.h"
#include "game/traffic/lane_map.h"

namespace engine {
class AudioSource;
class Rigidbody;
class Scene;
class SceneObject;
}  // namespace engine

namespace traffic {

class CarBody;
class TrafficSim;

// The scene objects of the traffic's cars: one per car, made when it appears and destroyed
// when it leaves. Cars near the bus get a body of their own mass, steered along their lane; a
// knock from the bus lets it loose under the physics until it settles and rejoins its lane.
// The others are only drawn where the lanes have them.
class CarFleet {
public:
    static constexpr float kBodyRadius = 45.f;  // m from the bus
    static constexpr float kMass = 1300.f;      // kg: a tenth of a bus

    // `lampsLit`: the cars drive with their lamps lit (after dark).
    CarFleet(engine::Scene& scene, engine::SceneObject& parent, bool lampsLit = false);

    // After a step of the traffic: follow its cars and hand knocked ones to the physics.
    void sync(TrafficSim& sim, const BusShape& bus, float dt, engine::AudioSource* bump);

private:
    struct Entry {
        int id = 0;
        engine::Ref<engine::SceneObject> object;
        engine::Ref<CarBody> body;
        float looseFor = 0.f;
        bool physical = false;   // its body takes part in the physics
        bool returning = false;  // on its way back to its lane after a knock
        bool used = false;
    };
    Entry& entryFor(int id, int kind, int colour);
    void giveBody(Entry& entry, int kind);
    void setBodyActive(Entry& entry, bool on);
    void setLoose(Entry& entry, Car& car);
    void follow(Entry& entry, Car& car, engine::SceneObject& object, engine::Rigidbody& rb);

    engine::Scene& scene_;
    engine::SceneObject& parent_;
    bool lampsLit_ = false;
    std::vector<Entry> entries_;
};

}  // namespace traffic
