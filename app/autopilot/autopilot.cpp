/*
 * Plays the game by clicking UI objects found by scene path and by overriding the driving input.
 * Each frame, beforeFrame compares the active scene's name with the last one seen; a change
 * restarts the tap pause and drops the driver. Control then goes to menus, or to a DrivePilot
 * whose command is handed to the scene's DrivingInput. All taps share one time stamp in unscaled
 * time, so at most one lands per pause.
 */
#include "app/autopilot/autopilot.h"

#include <algorithm>

#include "app/autopilot/drive_pilot.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/driving_input.h"
#include "game/content/level_table.h"
#include "game/shell/keys.h"
#include "game/shell/scene_names.h"

namespace app {

namespace {
// A person waits for a screen's buttons to slide in and reads before tapping.
constexpr double kTapPause = 0.8;
}  // namespace

Autopilot::Autopilot(engine::Engine& engine) : engine_(engine) {}
Autopilot::~Autopilot() = default;

void Autopilot::setEnabled(bool on) {
    // Only the change from on to off clears the override; once disabled, beforeFrame returns at
    // once and would leave the last command in force.
    if (enabled_ && !on) releaseControls();
    enabled_ = on;
}

void Autopilot::releaseControls() {
    if (auto* input = engine_.scenes().active().findBehaviour<engine::DrivingInput>()) input->clearOverride();
}

bool Autopilot::tap(const std::string& path) {
    engine::SceneObject* o = ScriptRunner::findPath(engine_, path);
    if (!o || !o->activeInHierarchy()) return false;
    if (!engine_.ui().click(*o)) return false;
    // Moved on only by a click that was accepted, so a button not yet there is tried again on the
    // next frame.
    nextTap_ = engine_.time().unscaledTime + kTapPause;
    return true;
}

int Autopilot::shownPage() const {
    for (int p = 1; p <= 4; ++p) {
        engine::SceneObject* page = ScriptRunner::findPath(engine_, "Canvas/Levels/Page" + std::to_string(p));
        auto* rect = page ? page->get<engine::RectTransform>() : nullptr;
        if (!rect || !page->activeInHierarchy()) continue;
        // Wholly on screen: pages wait off to the sides and slide in.
        const engine::Rect r = engine_.ui().screenRect(*rect);
        // A page spanning x 0 to 1280 counts, one still sliding at 200 to 1480 does not; while
        // none fits, the 0 returned makes menus wait.
        if (r.min.x >= 0.f && r.max.x <= 1280.f) return p;
    }
    return 0;
}

void Autopilot::menus(const std::string& scene) {
    if (engine_.time().unscaledTime < nextTap_) return;
    auto& store = engine_.store();
    if (scene == scene_names::VehicleSelection) {
        if (tap("Canvas/PrivacyPolicyPanel/Card/AcceptButton")) return;
        tap("Canvas/Garage/NextButton");
    } else if (scene == scene_names::LevelSelection) {
        // A stored 0 becomes level 1, and a value past the table becomes the last level.
        const int level = std::clamp(store.get(keys::UnlockedLevel), 1, content::kLevelCount);
        // Five levels to a page: level 5 gives 4 / 5 + 1 = 1, level 6 gives 5 / 5 + 1 = 2.
        const int page = (level - 1) / 5 + 1;
        const int shown = shownPage();
        if (shown == page) {
            tap("Canvas/Levels/Page" + std::to_string(page) + "/Level" + std::to_string(level));
        } else if (shown > 0) {  // pages slide in from the sides: turn them with the arrows
            tap(shown < page ? "Canvas/Levels/RightArrow" : "Canvas/Levels/LeftArrow");
        }
    } else if (scene == scene_names::GameOver) {
        const bool won = store.get(keys::GameOver) == keys::kLevelComplete;
        // After a win on the last level neither branch taps, so the bot stays on the result
        // screen.
        if (won && store.get(keys::Level) < content::kLevelCount) {
            tap("Canvas/Result/Card/NextButton");
        } else if (!won) {
            tap("Canvas/Result/Card/RestartButton");
        }
    }
}

void Autopilot::beforeFrame() {
    if (!enabled_) return;
    const std::string& scene = engine_.scenes().active().name();
    if (scene != scene_) {
        scene_ = scene;
        // One line per mission, so that a run's wins and losses can be counted from its log.
        if (scene == "Game Over")
            engine_.log().info("autopilot: level " + std::to_string(engine_.store().get(keys::Level)) +
                               " bus " + std::to_string(engine_.store().get(keys::Vehicle)) + " " +
                               engine_.store().get(keys::GameOver) + " with " +
                               std::to_string(engine_.store().get(keys::Time)) + " s left");
        nextTap_ = engine_.time().unscaledTime + kTapPause;
        // The driver's route and timers belong to the scene just left; a new one is built once
        // GamePlay has an input.
        driver_.reset();
    }
    if (scene != scene_names::GamePlay) {
        menus(scene);
        return;
    }
    // A missed passenger: take the offer of more time, as a player keen to finish would.
    if (engine::SceneObject* offer = ScriptRunner::findPath(engine_, "HUD/TimeUpPanel");
        offer && offer->activeInHierarchy() && engine_.time().unscaledTime >= nextTap_)
        tap("HUD/TimeUpPanel/Box/WatchVideo");
    auto* input = engine_.scenes().active().findBehaviour<engine::DrivingInput>();
    if (!input) return;
    if (!driver_) driver_ = std::make_unique<DrivePilot>(engine_);
    engine::DrivingCommand command;
    // False means there is no bus, so the override is lifted instead of repeating an old command.
    if (driver_->update(command))
        input->setOverride(command);
    else
        input->clearOverride();
}

}  // namespace app
