#pragma once
#include <vector>

#include "engine/core/math.h"
#include "game/crosspromo/item_element.h"

namespace engine {
class SceneObject;
}

namespace crosspromo {
class MoreAppsHandler;
class NativeAdsHandler;
class SelfCrossPromotionHandler;
}  // namespace crosspromo

// Cross-promotion pieces for the screens' builders, placed under a UI parent (a canvas or a
// panel). The descriptor's address comes from the settings "SelfCrossPromoConfigFileUrl",
// "NativeAdsConfigFileUrl" and "MoreAppsConfigFileUrl", each falling back to
// "CrossPromoConfigFileUrl"; "CrossPromoLog" (bool) switches their information lines on.
namespace scenes {

// The garage's promotion: a card (200 x 220) with the promo image above its play button,
// centred at `position` from the parent's centre.
crosspromo::SelfCrossPromotionHandler& addSelfPromotion(engine::SceneObject& parent,
                                                        const engine::Vec2& position);

// The result screen's native ad: a strip (320 x 130), the promo image left of its play button,
// with the native-ads cache.
crosspromo::NativeAdsHandler& addNativeAds(engine::SceneObject& parent, const engine::Vec2& position);

// The more-apps button at `buttonPosition` and the page it opens (full size of the parent,
// hidden until the button is clicked; its close button hides it again). The button stays
// hidden while the page has no row. `editorList` is shown until the descriptor's apps arrive.
crosspromo::MoreAppsHandler& addMoreApps(engine::SceneObject& parent, const engine::Vec2& buttonPosition,
                                         std::vector<crosspromo::ItemElement> editorList = {});

}  // namespace scenes
