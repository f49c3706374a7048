#include "game/ads/pause_menu_script.h"

#include "engine/core/engine.h"
#include "game/ads/ads_loader.h"

void PauseMenuScript::PauseMenuPlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->PauseMenuAds();
}

void PauseMenuScript::PauseMenu_HomePlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->Pause_HomeAds();
    engine().scenes().loadSceneAsync("Main Menu");
}

void PauseMenuScript::PauseMenu_RestartPlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->Pause_RestartAds();
    engine().scenes().loadSceneAsync("Pause");
}

void PauseMenuScript::Next_Scene() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->Pause_RestartAds();
    engine().scenes().loadSceneAsync("Game Over");
}
