#pragma once

namespace engine {
class MiniMap;
class Scene;
}  // namespace engine

class HoodScript;

namespace scenes {

// The driver's aids of the driving scene, on a canvas of their own under the HUD (so that the
// cut-scenes' fade panels cover them): the way to the bay on the road, on the mini-map and in
// metres under it.
void buildDriveAids(engine::Scene& scene, HoodScript& hud, engine::MiniMap& map);

}  // namespace scenes
