#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// The settings' driving page, opened by a DRIVING button on the settings card `card`: a modal
// page SettingsPanel/DrivingPage under `settingsRoot` with its DrivingSettings, closed by DONE.
// Returns the page's card, which has room for one more row at y = -100.
engine::SceneObject& buildDrivingSettings(engine::Scene& scene, engine::SceneObject& settingsRoot,
                                          engine::SceneObject& card);

}  // namespace scenes
