#pragma once
#include "app/script_runner.h"

namespace engine {
class Engine;
}

namespace app {

class Autopilot;

// Script actions on the running game: fingers through the UI model, the driving controls'
// override, the player bot and the renderer's screenshots.
class GameScriptActions : public ScriptActions {
public:
    GameScriptActions(engine::Engine& engine, Autopilot* autopilot)
        : engine_(engine), autopilot_(autopilot) {}

    bool pointer(Pointer kind, engine::SceneObject& target, std::string& why) override;
    bool text(engine::SceneObject& target, std::string& out) override;
    bool interactable(engine::SceneObject& target) override;
    bool drive(float throttle, float steer, float brake, std::string& why) override;
    bool autopilot(bool on, std::string& why) override;
    bool screenshot(const std::string& path, std::string& why) override;

private:
    engine::Engine& engine_;
    Autopilot* autopilot_;
};

}  // namespace app
