#pragma once
#include <vector>

namespace engine {
class Camera;
class Scene;
class SceneObject;
}  // namespace engine

class HoodScript;

namespace scenes {

// The driving scene's HUD on a 1280 x 720 canvas: clocks, earnings, parking gauge, horn and
// pause buttons, driving controls, banners, offers, pause menu, exit dialog, the four fade
// panels of the cut-scenes and the two loading panels, all wired to one HoodScript.
// Object paths start at "HUD/" (for example "HUD/TopBar/PauseButton").
HoodScript& buildHud(engine::Scene& scene, engine::Camera* mainCamera, engine::SceneObject* water,
                     const std::vector<int>& missionTimes);

}  // namespace scenes
