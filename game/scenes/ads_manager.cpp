/*
 * Puts the whole ad layer on one new scene object. AdIds is filled from the engine's settings
 * before the network adapters are added, so the ids are already in place when the adapters come
 * into being; keep that order when adding another network.
 */
#include "game/scenes/ads_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/ads/ad_ids.h"
#include "game/ads/ads_loader.h"
#include "game/ads/net_a_ads.h"
#include "game/ads/net_b_ads.h"
#include "game/ads/net_c_ads.h"
#include "game/ads/on_rewarded_complete.h"

namespace scenes {

engine::SceneObject& buildAdsManager(engine::Scene& scene) {
    const engine::Settings& settings = scene.engine().settings();
    engine::SceneObject& ads = scene.create("AdsManager");
    ads.add<AdsLoader>();
    auto& ids = ads.add<AdIds>();
    ids.NetAAppId = settings.getString("NetAAppId");
    ids.NetABannerId = settings.getString("NetABannerId");
    ids.NetAInterstitialId = settings.getString("NetAInterstitialId");
    ids.NetARewardedVideoId = settings.getString("NetARewardedVideoId");
    ids.NetCAdId = settings.getString("NetCAdId");
    ads.add<NetAAds>();
    ads.add<NetBAds>();
    // With the setting absent the default is false, so test mode has to be switched on explicitly.
    ads.add<NetCAds>().testMode = settings.getBool("NetCTestMode", false);
    ads.add<OnRewardedComplete>();
    return ads;
}

}  // namespace scenes
