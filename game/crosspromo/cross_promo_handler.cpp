#include "game/crosspromo/cross_promo_handler.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace crosspromo {

void CrossPromoHandler::start() {
    // Nothing is shown until there is an icon to show: an empty card looks broken.
    showBlock(false);
    startFeed();
}

void CrossPromoHandler::showBlock(bool shown) {
    for (engine::Transform* child : object().transform().children()) child->object().setActive(shown);
}

engine::Routine CrossPromoHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        error("desciptor is NULL");
        co_return;
    }
    const PromoFiles f = files();
    // Icons one after another, never in parallel.
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        if (!forceReplace && f.iconExists(i)) continue;
        RoutineWithData data;
        co_await downloadImage(i, data);
        if (!data.result) error("Failded to load image");
        if (!_currentDesc) co_return;
    }

    // The card shows an app only with the icon fetched for it, and never the running app:
    // otherwise the whole card (frame, icon, button) is hidden and the button does nothing.
    engine::Sprite sprite;
    if (!_currentDesc->Items.empty()) {
        randomNumberofApps = engine().random().range(0, _currentDesc->AppsCount);
        id = _currentDesc->Items[static_cast<std::size_t>(randomNumberofApps)].Id;
        if (id != runningAppId()) sprite = f.GetSprite(randomNumberofApps);
    }
    auto* image = need(PromoImage, "PromoImage");
    if (image && !sprite.empty()) {
        image->sprite = std::move(sprite);
        showBlock(true);
        setPlayAction(getBtnAction(id));
    } else {
        showBlock(false);
        setPlayAction(nullptr);
    }

    if (!forceReplace && !updatesChecked()) checkForUpdates();
}

void CrossPromoHandler::setPlayAction(std::function<void()> action) {
    playAction_ = std::move(action);
    engine::Button* button = need(PlayBtn, "PlayBtn");
    if (!button || button == listenedButton_) return;
    // One listener, whose action a later pass replaces: one click opens one store page.
    listenedButton_ = button;
    button->addListener([self = engine::Ref<CrossPromoHandler>(this)] {
        if (CrossPromoHandler* h = self.get())
            if (h->playAction_) h->playAction_();
    });
}

}  // namespace crosspromo
