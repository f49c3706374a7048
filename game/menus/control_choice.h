#pragma once

namespace engine {
class Engine;
}

namespace menus {

// Sets the vehicle package's on-screen driving controls from a "Controls" value:
// 0 touch buttons, 1 steering wheel, 2 tilt; other values change nothing.
void applyControlType(engine::Engine& engine, int controls);

}  // namespace menus
