#pragma once
#include <memory>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

// The engine with every service the game needs, its scenes registered, the first scene due;
// nullptr when the data folder cannot be used (the log says why).
std::unique_ptr<engine::Engine> buildEngine(const Options& options);
// Runs frames until quit or the --frames / --seconds limit; returns the exit status.
int runGame(engine::Engine& engine, const Options& options);

}  // namespace app
