/*
 * Each handler asks AdsLoader for an ad, and all but PauseMenuPlay() then start a background scene
 * load that goes ahead even without a loader.
 */
#include "game/ads/pause_menu_script.h"

#include "engine/core/engine.h"
#include "game/ads/ads_loader.h"
#include "game/shell/scene_names.h"

void PauseMenuScript::PauseMenuPlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->PauseMenuAds();
}

void PauseMenuScript::PauseMenu_HomePlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->Pause_HomeAds();
    engine().scenes().loadSceneAsync(scene_names::MainMenu);
}

void PauseMenuScript::PauseMenu_RestartPlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->Pause_RestartAds();
    engine().scenes().loadSceneAsync(scene_names::Pause);
}

void PauseMenuScript::Next_Scene() {
    // Uses the restart placement too, so the two buttons differ only in the scene they load.
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->Pause_RestartAds();
    engine().scenes().loadSceneAsync(scene_names::GameOver);
}
