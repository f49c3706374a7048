#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// Builds bus `number` (1 to 6) at the origin, facing +Z, its pivot on the road: body, wheels,
// the driving controller on a rigid body with a box collider, the stop detector under the
// floor, the door on the right with its swing, the side camera and three walking paths from
// the kerb to the door. GameManager places it at the level's spawn point.
engine::SceneObject& buildBus(engine::Scene& scene, int number);

}  // namespace scenes
