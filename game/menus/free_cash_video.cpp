/*
 * Checks for a platform, then for internet, and only then asks the ads loader for the video.
 */
#include "game/menus/free_cash_video.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "game/ads/ads_loader.h"

bool watchFreeCashVideo(const engine::Behaviour& caller) {
    engine::Platform* platform = caller.need(caller.engine().services().platform, "platform");
    if (!platform) return false;
    if (!platform->internetReachable()) {
        platform->showToast("No Internet Connection");
        return false;
    }
    // A missing loader still returns true, so LevelSelection closes its offer all the same.
    if (AdsLoader* ads = caller.need(AdsLoader::instance, "AdsLoader.instance")) ads->FreeCash();
    return true;
}
