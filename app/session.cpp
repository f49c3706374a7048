/*
 * Joins the player bot and an optional script to the frame loop and turns the script's outcome
 * into an exit status: 0 when it passed, 1 when it failed or ran out of time. Without a script,
 * beforeFrame() only runs the bot and returns nothing.
 */
#include "app/session.h"

#include "app/autopilot/autopilot.h"
#include "app/game_script_actions.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"

namespace app {

Session::Session(engine::Engine& engine, const Options& options, std::optional<std::vector<Command>> script)
    : engine_(engine), scriptName_(options.script) {
    autopilot_ = std::make_unique<Autopilot>(engine);
    autopilot_->setEnabled(options.autoplay);
    // Made before the runner, which keeps a reference to it; as members, the runner is destroyed
    // first.
    actions_ = std::make_unique<GameScriptActions>(engine, autopilot_.get());
    if (script) runner_ = std::make_unique<ScriptRunner>(engine, std::move(*script), *actions_);
}

// Defined here, where the types behind the unique_ptrs are complete, as deleting them requires.
Session::~Session() = default;

std::optional<int> Session::beforeFrame() {
    autopilot_->beforeFrame();
    if (!runner_) return std::nullopt;
    switch (runner_->step()) {
        case ScriptRunner::Status::Running:
            return std::nullopt;
        case ScriptRunner::Status::Passed:
            engine_.log().info("script " + scriptName_ + " passed");
            return 0;
        case ScriptRunner::Status::Failed:
            engine_.log().error("script " + scriptName_ + " " + runner_->failure());
            return 1;
    }
    return 1;
}

int Session::limitReached() {
    if (!runner_) return 0;
    engine_.log().error("script " + scriptName_ + " did not finish before the run's limit");
    return 1;
}

}  // namespace app
