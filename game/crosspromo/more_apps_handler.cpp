/*
 * Fills the more-apps page, first from the list set in the scene and then from the descriptor, and
 * shows its button once there is a row. start hides the button and adds the scene's rows before it
 * starts the feed; updateUI replaces those rows later. _updatesChecked is static, so a handler
 * created later in the same run does not check again after showing a readable cache.
 */
#include "game/crosspromo/more_apps_handler.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/crosspromo/item_loader.h"
#include "game/crosspromo/more_apps_scroll_controller.h"
#include "game/crosspromo/utils.h"

namespace crosspromo {

bool MoreAppsHandler::_updatesChecked = false;

MoreAppsHandler::MoreAppsHandler()
    : CrossPromoFeed(Config{"MoreAppsPage: ", Utils::kDescriptorFile, Utils::kIconPrefix, true},
                     _updatesChecked) {}

void MoreAppsHandler::showButton(bool shown) {
    if (auto* button = need(_moreAppsBtn, "_moreAppsBtn")) button->object().setActive(shown);
}

MoreAppsScrollController* MoreAppsHandler::list() {
    return need(object().get<MoreAppsScrollController>(), "MoreAppsScrollController");
}

void MoreAppsHandler::start() {
    showButton(false);
    loadStaticItems();
    startFeed();
}

void MoreAppsHandler::loadStaticItems() {
    auto* loader = object().get<ItemLoader>();
    // A loader that has been released is disabled, and its lists are empty.
    if (!loader || !loader->enabled()) return;
    MoreAppsScrollController* rows = list();
    if (!rows) return;
    const std::string running = runningAppId();
    for (const ItemElement& app : loader->AndroidApps)
        if (app.AppId != running)
            rows->AddItem(ItemContainer{app.AppIcon, app.AppName, getBtnAction(app.AppId)});
    if (rows->ItemCount() >= 1) showButton(true);
    // The loader is looked up again when the delay ends, because it may have been removed by then.
    invoke("ReleaseItemLoader", 0.1f, [this] {
        if (auto* l = object().get<ItemLoader>()) l->release();
    });
}

engine::Routine MoreAppsHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        error("desciptor is NULL");
        co_return;
    }
    const PromoFiles f = files();
    bool cleared = false;
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        if (forceReplace || !f.iconExists(i)) {
            RoutineWithData data;
            co_await downloadImage(i, data);
            if (!data.result) {
                error("Failded to load image");
                continue;  // this app gets no row
            }
        }
        // Looked up on each pass, since the component may have gone while an icon was being
        // fetched.
        MoreAppsScrollController* rows = list();
        if (!rows) co_return;
        // Cleared only when the first icon is on hand: if each fetch fails, the earlier rows stay
        // on the page.
        if (!cleared) {
            rows->ClearList();  // the scene's list and any earlier rows
            cleared = true;
        }
        const AppItem& item = _currentDesc->Items[static_cast<std::size_t>(i)];
        if (item.Id != runningAppId())
            rows->AddItem(ItemContainer{f.GetSprite(i), item.AppTitle, getBtnAction(item.Id)});
    }
    if (MoreAppsScrollController* rows = list(); rows && rows->ItemCount() >= 1) showButton(true);
    // A forced pass comes from a download just accepted, so only a pass over cached or first-time
    // data may lead to a check.
    if (!forceReplace && !updatesChecked()) checkForUpdates();
}

}  // namespace crosspromo
