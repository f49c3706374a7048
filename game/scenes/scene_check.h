#pragma once
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace scenes {

// Checks of built content that the mission relies on; one line per fault (empty: all good).

// Every parking point of a set: pickup and destination stops with their bays tagged
// "StartPoint" and "EndPoint" on a child of the stop, and a group of exactly three passengers.
std::vector<std::string> checkParkingSet(const engine::SceneObject& set);

// A bus: driving controller, rigid body and box collider on the root; BusCameraConfig with
// three walking paths, a side camera and a door with its swing; the stop detector as a direct
// child whose ray starts above the ground and below the bus's own collider.
std::vector<std::string> checkBus(const engine::SceneObject& bus);

}  // namespace scenes
