#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// The ad layer's object: AdIds, AdsLoader, the three network adapters and
// OnRewardedComplete together. Put one in every scene that may be the first; the first copy
// survives scene changes and later copies destroy themselves. The ids and network C's test
// mode come from the settings "NetAAppId", "NetABannerId", "NetAInterstitialId",
// "NetARewardedVideoId", "NetCAdId" and "NetCTestMode".
engine::SceneObject& buildAdsManager(engine::Scene& scene);

}  // namespace scenes
