#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"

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
    Session(engine::Engine& engine, const Options& options);
    ~Session();

    // False when the script cannot be read or parsed (the message is logged).
    bool ready() const { return ready_; }
    std::optional<int> beforeFrame();
    // The run reached its --frames / --seconds limit: a script still running fails.
    int limitReached();

private:
    engine::Engine& engine_;
    std::string scriptName_;
    std::unique_ptr<Autopilot> autopilot_;
    std::unique_ptr<GameScriptActions> actions_;
    std::unique_ptr<ScriptRunner> runner_;
    bool ready_ = true;
};

}  // namespace app
