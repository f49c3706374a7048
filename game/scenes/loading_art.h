#pragma once
#include <memory>

#include "engine/core/math.h"

namespace engine {
class Texture;
}  // namespace engine

namespace kit {

// The game's own pictures, painted when asked for and kept while something holds them. An image
// shows them as drawn with its colour left white.

// A flat bus from the side, 2 pixels to a reference pixel of a 260 x 120 badge.
std::shared_ptr<const engine::Texture> busPicture(engine::Vec4 body);
// A night skyline over a road, for the loading panels; half the resolution of 1060 x 290.
std::shared_ptr<const engine::Texture> skylinePicture();

}  // namespace kit
