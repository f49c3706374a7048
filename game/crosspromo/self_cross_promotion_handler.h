#pragma once
#include "engine/core/object.h"
#include "game/crosspromo/cross_promo_handler.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace crosspromo {

// The self-promotion: log tag "SelfCrossPromo: ", cache files of SelfCrossPromoUtils.
class SelfCrossPromotionHandler : public CrossPromoHandler {
public:
    SelfCrossPromotionHandler();

    engine::Ref<engine::Button> OkBtn;             // set in the scene; no step uses it
    engine::Ref<engine::SceneObject> PromoWindow;  // set in the scene; no step uses it

    engine::Routine updateMoreAppsPage(std::string text) { return acceptDownload(std::move(text)); }

    // A new run of the app (tests): no download started yet.
    static void resetRun() { _updatesChecked = false; }

protected:
    engine::Routine takeDownload(std::string text) override { return updateMoreAppsPage(std::move(text)); }

private:
    static bool _updatesChecked;
};

}  // namespace crosspromo
