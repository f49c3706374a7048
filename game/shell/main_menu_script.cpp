/*
 * Handles the menu's buttons and back key, with isExit as the record of whether the exit dialog is
 * open. The methods that open or close the panel set the flag as well, because update() decides
 * from the flag alone what the back key does. Services and panels are looked up at each use and
 * skipped when absent.
 */
#include "game/shell/main_menu_script.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "game/shell/listener_volume.h"
#include "game/shell/scene_names.h"

void MainMenuScript::awake() {
    shell::applySoundToListener(engine());
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->setSleepTimeout(engine::Platform::kNeverSleep);
}

// Resets only the flag; the panel itself is expected to begin hidden.
void MainMenuScript::start() { isExit = false; }

void MainMenuScript::update() {
    if (!engine().input().backKeyDown()) return;
    if (!isExit) {
        ExitButton();
    } else {
        if (engine::SceneObject* panel = need(exitPanel, "exitPanel")) panel->setActive(false);
        isExit = false;
    }
}

// The flag is set even if the panel is missing, so the next back key takes the closing branch.
void MainMenuScript::ExitButton() {
    isExit = true;
    if (engine::SceneObject* panel = need(exitPanel, "exitPanel")) panel->setActive(true);
}

void MainMenuScript::NoExit() {
    if (engine::SceneObject* panel = need(exitPanel, "exitPanel")) panel->setActive(false);
    isExit = false;
}

void MainMenuScript::YesExit() {
    if (engine::Platform* platform = need(engine().services().platform, "platform")) platform->quit();
}

// The picture goes up before the load is requested, so it covers the wait.
void MainMenuScript::PlayFunction() {
    if (engine::SceneObject* picture = need(loading, "loading")) picture->setActive(true);
    engine().scenes().loadSceneAsync(scene_names::VehicleSelection);
}

void MainMenuScript::RateUsFun(const std::string& rateUsString) {
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->openUrl(rateUsString);
}

void MainMenuScript::MoreApps(const std::string& moreApps) {
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->openUrl(moreApps);
}
