#pragma once
#include <optional>
#include <vector>

#include "app/frame_pacing.h"
#include "app/options.h"
#include "app/script.h"

namespace engine {
class Engine;
}

namespace app {

// The windowed run: opens the window, feeds the measured frame time (clamped), presents
// with vsync and takes the --screenshot. Without a display it says how to run instead and
// returns 1; a screenshot that cannot be written makes a run that passed return 1.
int runWindowed(engine::Engine& engine, const Options& options, std::optional<std::vector<Command>> script);
// The same on a clock of the caller's (tests).
int runWindowed(engine::Engine& engine, const Options& options, std::optional<std::vector<Command>> script,
                const LoopClock& clock);

}  // namespace app
