#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/traffic/car.h"

namespace engine {
class AudioSource;
}

namespace traffic {

class CarFleet;
class Crowd;
class JunctionSignals;
class LaneMap;
class PedestrianFigures;
class SignalHeads;
class TrafficSim;
class WalkNetwork;

// The living city of the driving scene: cars, pedestrians and the traffic lights, as many as
// the Traffic setting asks for, around the player's bus. Nothing here touches the mission: a
// knock from the bus only sounds a bump.
class TrafficController : public engine::Behaviour {
public:
    static engine::Ref<TrafficController> instance;

    engine::Ref<engine::AudioSource> bumpSound;  // set by the scene builder
    // Where the signal poles stand (made under this object when unset).
    engine::Ref<engine::SceneObject> junctions;

    TrafficController();
    ~TrafficController() override;

    void awake() override;
    void update() override;

    // Null when the traffic is off.
    const TrafficSim* sim() const { return active_ ? sim_.get() : nullptr; }
    TrafficSim* sim() { return active_ ? sim_.get() : nullptr; }
    const Crowd* crowd() const { return active_ ? crowd_.get() : nullptr; }
    const JunctionSignals& signals() const { return *signals_; }
    const LaneMap& lanes() const { return *map_; }

private:
    bool readBus(BusShape& bus) const;

    std::unique_ptr<LaneMap> map_;
    std::unique_ptr<WalkNetwork> walks_;
    std::unique_ptr<JunctionSignals> signals_;
    std::unique_ptr<TrafficSim> sim_;
    std::unique_ptr<Crowd> crowd_;
    std::unique_ptr<CarFleet> fleet_;
    std::unique_ptr<PedestrianFigures> figures_;
    std::unique_ptr<SignalHeads> heads_;
    std::vector<Vec2> bays_;
    bool active_ = false;
    bool filled_ = false;
};

}  // namespace traffic
