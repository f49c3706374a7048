#pragma once
#include "engine/core/object.h"
#include "game/crosspromo/cross_promo_feed.h"

namespace engine {
class Button;
}

namespace crosspromo {

class MoreAppsScrollController;

// The more-apps page: rows from the scene's ItemLoader at once, replaced by the descriptor's
// apps (in its order, the running app left out) as soon as the first descriptor icon is ready.
// Log tag "MoreAppsPage: ", cache files of Utils. The scroll controller and the item loader sit
// on the same object.
class MoreAppsHandler : public CrossPromoFeed {
public:
    MoreAppsHandler();

    engine::Ref<engine::Button> _moreAppsBtn;  // opens the page; shown once the list has a row

    void start() override;
    void loadStaticItems();
    engine::Routine updateMoreAppsPage(std::string text) { return acceptDownload(std::move(text)); }
    engine::Routine updateUI(bool forceReplace) override;

    // A new run of the app (tests): no download started yet.
    static void resetRun() { _updatesChecked = false; }

protected:
    engine::Routine takeDownload(std::string text) override { return updateMoreAppsPage(std::move(text)); }

private:
    void showButton(bool shown);
    MoreAppsScrollController* list();

    static bool _updatesChecked;
};

}  // namespace crosspromo
