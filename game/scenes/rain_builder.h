#pragma once

namespace engine {
class Camera;
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// The falling rain around `view`, its sound and the cab's wipers, switched off: the level's weather shows it.
engine::SceneObject& buildRain(engine::Scene& scene, engine::Camera& view);

}  // namespace scenes
