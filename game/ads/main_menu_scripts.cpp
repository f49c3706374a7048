#include "game/ads/main_menu_scripts.h"

#include "engine/core/engine.h"
#include "game/ads/ads_loader.h"

void MainMenuScripts::MainMenuPlay() {
    if (auto* ads = need(AdsLoader::instance, "AdsLoader")) ads->MainMenu_Ads();
    engine().scenes().loadSceneAsync("Pause");
}
