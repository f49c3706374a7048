#include "game/menus/control_choice.h"

#include "engine/core/engine.h"

namespace menus {

void applyControlType(engine::Engine& engine, int controls) {
    if (controls < 0 || controls > 2) return;
    // The vehicle package's global control choice is not in the build yet.
    (void)engine;
}

}  // namespace menus
