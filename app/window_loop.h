#pragma once
#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

// The windowed run: opens the window, feeds the measured frame time (clamped), presents
// with vsync and takes the --screenshot. Without a display it says how to run instead and
// returns 1.
int runWindowed(engine::Engine& engine, const Options& options);

}  // namespace app
