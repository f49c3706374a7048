#pragma once

namespace engine {
class Behaviour;
}

class HoodScript;

// The HUD objects that the failures, the fall into the water and the rewind switch. Each logs one line
// through `who` and does nothing when its object is missing.
namespace hud_switches {

// The on-screen driving controls, through their canvas group: shown (alpha 1, input on) or
// hidden (alpha 0, input off).
void showControls(const engine::Behaviour& who, HoodScript& hud, bool shown);
// The fill amount of the filled image on child number 0 of the rewind offer (or inside it).
void setOfferFill(const engine::Behaviour& who, HoodScript& hud, float amount);
// The vehicle package's camera controller on the main camera or its nearest parent with one.
void enableChaseCamera(const engine::Behaviour& who, HoodScript& hud, bool enabled);
// The collider of the water surface.
void armWater(const engine::Behaviour& who, HoodScript& hud, bool armed);

}  // namespace hud_switches
