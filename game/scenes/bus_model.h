#pragma once
#include <string>

namespace content {
struct BusEntry;
}
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// A showroom model of a bus (no physics): body, roof, windows, stripe, lights and wheels,
// sized and coloured from its catalog entry. Its origin is on the ground under its centre.
engine::SceneObject& busModel(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                              const content::BusEntry& bus);

}  // namespace scenes
