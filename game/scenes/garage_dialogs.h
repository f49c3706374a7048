#pragma once

class CarChange;
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// The garage's dialogs under `canvas`, wired to `garage`: Canvas/ExitPanel,
// Canvas/PrivacyPolicyPanel, Canvas/FreeCashPanel and Canvas/InsufficientCash.
void buildGarageDialogs(engine::Scene& scene, engine::SceneObject& canvas, CarChange& garage);

// The settings panel Canvas/SettingsPanel with its GameSettingsManager; sets the garage's
// settingPanel, arrow and stngPanel.
void buildSettingsPanel(engine::Scene& scene, engine::SceneObject& canvas, CarChange& garage);

}  // namespace scenes
