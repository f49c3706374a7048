#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// Build index 0: the title picture, its loading panel (active from the start) and the game's
// one music object, which then lives across every scene.
void buildSplash(engine::Scene& scene);
// The music object (AudioController and its source), kept across loads once awake.
engine::SceneObject& buildMusic(engine::Scene& scene);

}  // namespace scenes
