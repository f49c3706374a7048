#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// Where a bus's axles sit along its length (metres from the centre, +Z forward). The long bus
// has a second, trailing rear axle that only shows.
struct BusAxles {
    float front = 0.f;
    float rear = 0.f;
    float tag = 0.f;     // the trailing axle's offset behind `rear`; 0 without one
    float wheelX = 0.f;  // the middle of a tyre across the bus
};
BusAxles busAxles(int number);

// The parts of a bus model that move or light up, for the driving bus to bring to life.
struct BusModel {
    engine::SceneObject* shell = nullptr;         // everything drawn, child "Body" of the root
    std::vector<engine::SceneObject*> wheels;     // front left, front right, rear left, rear right
    std::vector<engine::SceneObject*> tagWheels;  // left, right of the trailing axle
    std::vector<engine::SceneObject*> brakeLights;
    std::vector<engine::SceneObject*> leftIndicators, rightIndicators;
    std::vector<engine::SceneObject*> doorLeaves;  // front leaf first, in pairs per door
    // What lights up after dark: the saloon's glass, the route displays' panels, and the group
    // of marker lamps at the corners and along the sides ("MarkerLamps", off as built).
    std::vector<engine::SceneObject*> saloonGlass;
    std::vector<engine::SceneObject*> routeDisplays;  // over the windscreen, in the rear window
    engine::SceneObject* markerLamps = nullptr;
    engine::Vec3 doorCentre{0.f};  // the passengers' door, at floor level
};

// A bus as the garage and the street show it: body with window bands and pillars, wheel
// arches with wheels, nose and tail by build, mirrors, lights, indicators, a route display,
// marker lamps and sliding doors, sized and coloured from bus `number`'s catalog entry and handling. Built as
// the child "Body" of `root`, whose origin is on the ground under the bus's centre; no physics.
BusModel busModel(engine::Scene& scene, engine::SceneObject& root, int number);

}  // namespace scenes
