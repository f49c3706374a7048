/*
 * The scene load sits outside the ad check, so the button still navigates without an AdsLoader.
 */
#include "game/ads/main_menu_scripts.h"

#include "engine/core/engine.h"
#include "game/ads/ads_loader.h"
#include "game/shell/scene_names.h"

void MainMenuScripts::MainMenuPlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->MainMenu_Ads();
    engine().scenes().loadSceneAsync(scene_names::Pause);
}
