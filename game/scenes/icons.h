#pragma once
#include <memory>

namespace engine {
class Texture;
}  // namespace engine

namespace kit {

// The game's icons, in white and greys on clear so that the element's colour tints them. Each is
// painted on first use and shared after.
std::shared_ptr<const engine::Texture> pedalPicture();            // a ridged pedal plate
std::shared_ptr<const engine::Texture> arrowPicture(bool right);  // a steering arrow
std::shared_ptr<const engine::Texture> hornPicture();
std::shared_ptr<const engine::Texture> cameraPicture();
std::shared_ptr<const engine::Texture> padlockPicture();

}  // namespace kit
