#pragma once
#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace kit {

// A full-screen loading panel carrying its scene's LoadingManager: three dots, a bar and the
// percentage. Built switched off unless `active` (the manager registers itself when shown).
engine::SceneObject& loadingPanel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                                  bool active = false);

}  // namespace kit
