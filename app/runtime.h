#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "engine/ui/reference_frame.h"

namespace engine {
class Engine;
}

namespace app {

// The engine with every service the game needs, its scenes registered, the first scene due;
// nullptr when the data folder cannot be used (the log says why).
std::unique_ptr<engine::Engine> buildEngine(const Options& options);
// --safe-area as the engine takes it.
engine::SafeInsets safeInsets(const Options& options);
// Runs frames, with the script read from --script if there is one, until quit or the
// --frames / --seconds limit; returns the exit status.
int runGame(engine::Engine& engine, const Options& options, std::optional<std::vector<Command>> script);

}  // namespace app
