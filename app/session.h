#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace engine {
class Engine;
}

namespace app {

class GameScriptActions;
class ScriptRunner;
class Autopilot;

// What drives a run besides the player: the script and the player bot. The frame loop (headless
// or windowed) calls beforeFrame() before each frame and stops when it returns an exit status.
class Session {
public:
    // script: the commands of --script, read already; nothing without one.
    Session(engine::Engine& engine, const Options& options, std::optional<std::vector<Command>> script);
    ~Session();

    std::optional<int> beforeFrame();
    // The run reached its --frames / --seconds limit: a script still running fails.
    int limitReached();

private:
    engine::Engine& engine_;
    std::string scriptName_;
    std::unique_ptr<Autopilot> autopilot_;
    std::unique_ptr<GameScriptActions> actions_;
    std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace app
