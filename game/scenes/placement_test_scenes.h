#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The two scenes that exercise the ad placements: "Main Menu" (MainMenuScripts) and "Pause"
// (PauseMenuScript and GameOverScript). Each also holds the ad layer's object.
void buildMainMenuTestScene(engine::Scene& scene);
void buildPauseTestScene(engine::Scene& scene);

}  // namespace scenes
