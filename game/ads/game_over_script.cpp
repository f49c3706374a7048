/*
 * Each button handler first asks AdsLoader for its placement's ad and then starts a background
 * scene load; a missing loader skips only the ad, so the button still navigates.
 */
#include "game/ads/game_over_script.h"

#include "engine/core/engine.h"
#include "game/ads/ads_loader.h"
#include "game/shell/scene_names.h"

void GameOverScript::GOHome() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->GameOver_HomeAds();
    engine().scenes().loadSceneAsync(scene_names::MainMenu);
}

void GameOverScript::GO_NextPlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->GameOver_NextAds();
    engine().scenes().loadSceneAsync(scene_names::MainMenu);
}

void GameOverScript::GO_RestartPlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->GameOver_RestartAds();
    engine().scenes().loadSceneAsync(scene_names::GameOver);
}
