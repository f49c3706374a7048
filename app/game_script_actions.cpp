/*
 * Carries out script actions against the running engine: pointer events go through the UI system,
 * driving goes to a behaviour of the active scene, and the rest to the player bot and the
 * renderer. Methods that take `why` return false and put a one-line reason there when the action
 * cannot be done. Components, the scene's driving input and the renderer are looked up afresh on
 * each call, so a change of scene needs no notice here.
 */
#include "app/game_script_actions.h"

#include "app/autopilot/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/driving_input.h"

namespace app {

bool GameScriptActions::pointer(Pointer kind, engine::SceneObject& target, std::string& why) {
    if (!target.activeInHierarchy()) {
        why = target.name() + " is inactive";
        return false;
    }
    if (kind == Pointer::Click) {
        auto* button = target.get<engine::Button>();
        if (!button) {
            why = target.name() + " is not a button";
            return false;
        }
        // Only a click demands a usable button; press and release go to the UI for any active
        // target.
        if (!button->interactable || !button->enabled()) {
            why = target.name() + " is not interactable";
            return false;
        }
    }
    auto& ui = engine_.ui();
    const bool reached = kind == Pointer::Click   ? ui.click(target)
                         : kind == Pointer::Press ? ui.press(target)
                                                  : ui.release(target);
    if (!reached) why = target.name() + " is covered or blocks input";
    return reached;
}

bool GameScriptActions::text(engine::SceneObject& target, std::string& out) {
    auto* t = target.get<engine::Text>();
    if (!t) return false;
    out = t->text();
    return true;
}

// False both for an object without a button and for one that is switched off, so the caller cannot
// tell the two apart.
bool GameScriptActions::interactable(engine::SceneObject& target) {
    auto* b = target.get<engine::Button>();
    return b && b->interactable && b->enabled();
}

bool GameScriptActions::drive(float throttle, float steer, float brake, std::string& why) {
    auto* input = engine_.scenes().active().findBehaviour<engine::DrivingInput>();
    if (!input) {
        why = "there is no bus to drive in this scene";
        return false;
    }
    // Values are passed on unchecked here; the script parser has already held each one to -1..1.
    engine::DrivingCommand command;
    command.throttle = throttle;
    command.steer = steer;
    command.brake = brake;
    input->setOverride(command);
    return true;
}

bool GameScriptActions::autopilot(bool on, std::string& why) {
    // autopilot_ may be null, which is an ordinary run without a bot, so it is tested before use.
    if (!autopilot_) {
        why = "there is no player bot in this run";
        return false;
    }
    autopilot_->setEnabled(on);
    return true;
}

bool GameScriptActions::screenshot(const std::string& path, std::string& why) {
    engine::Renderer* renderer = engine_.services().renderer;
    if (!renderer) {
        why = "screenshots need a window";
        return false;
    }
    if (renderer->screenshot(path)) return true;
    why = "the screenshot could not be written to " + path;
    return false;
}

}  // namespace app
