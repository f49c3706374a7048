#pragma once
#include <vector>

#include "engine/core/object.h"
#include "game/traffic/junction_signals.h"
#include "game/traffic/lane_map.h"

namespace engine {
class MeshRenderer;
class Scene;
class SceneObject;
}  // namespace engine

namespace traffic {

// What a driver sees of the junction rules: at each junction with lights, a pole beside every
// lane that arrives ("SignalPole"), with red, amber and green lamps ("Lamp", on the pole) that
// show the cycle of JunctionSignals.
class SignalHeads {
public:
    SignalHeads(engine::Scene& scene, engine::SceneObject& parent, const LaneMap& map, float stopBack);
    void show(const JunctionSignals& signals, double time);

private:
    struct Lamps {
        int junction = -1;
        bool alongX = false;
        std::vector<engine::Ref<engine::MeshRenderer>> lamp[3];  // red, amber, green, on each pole
    };
    std::vector<Lamps> lamps_;
};

}  // namespace traffic
