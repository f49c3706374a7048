/*
 * Sets one button's interactable flag from the level screen: OnShow() only ever switches it on,
 * once unlockLevelNum has reached levelNumber, and OnHide() switches it off whatever the level.
 */
#include "game/menus/temporary.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/menus/level_selection.h"

void Temporary::OnShow() {
    LevelSelection* screen = need(LevelSelection::instance, "LevelSelection.instance");
    engine::Button* button = need(object().get<engine::Button>(), "Button");
    if (!screen || !button) return;
    if (screen->unlockLevelNum >= screen->levelNumber) button->interactable = true;
}

void Temporary::OnHide() {
    if (engine::Button* button = need(object().get<engine::Button>(), "Button")) button->interactable = false;
}
