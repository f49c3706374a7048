#pragma once

namespace engine {
class MiniMap;
class Scene;
}  // namespace engine

class HoodScript;

namespace scenes {

// The driver's aids of the driving scene. On a canvas of their own under the HUD (so that the
// cut-scenes' fade panels cover them): the metres to the bay under the mini-map, the speed and
// gear, the parking guide and the view button. On a canvas above the HUD: the fare rising into
// the earnings box and the skip hint. In the world: the route's chevrons. Behaviours: the route
// guide, the camera views, the skip, the steering feel, the pad hiding the touch controls and the
// wheel control's picture.
void buildDriveAids(engine::Scene& scene, HoodScript& hud, engine::MiniMap& map);

}  // namespace scenes
