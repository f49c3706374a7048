/*
 * Fills and empties the scrolling list by creating row objects from a template under the content
 * object. AddItem copies one item's icon, name and action into the ItemView found on the new row,
 * and ClearList schedules the rows for destruction. Both keep a separate count, because rows
 * marked for destruction can still be children of the content for a while.
 */
#include "game/crosspromo/more_apps_scroll_controller.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/crosspromo/item_view.h"

namespace crosspromo {

void MoreAppsScrollController::AddItem(const ItemContainer& item) {
    if (!_itemPrefab) {
        reportMissing("_itemPrefab");
        return;
    }
    engine::SceneObject* content = need(_fitter, "_fitter");
    if (!content) return;
    engine::SceneObject& row =
        object().scene().instantiate(_itemPrefab, engine::Vec3(0.f), engine::Quat(1.f, 0.f, 0.f, 0.f));
    row.transform().setParent(&content->transform(), false);
    row.transform().setLocalScale(engine::Vec3(1.f));
    if (ItemView* view = need(row.getInChildren<ItemView>(true), "ItemView on the row template")) {
        // An item without an action gets no listener, so its button never calls an empty function.
        if (auto* btn = view->btn.get(); btn && item.btnAction) btn->addListener(item.btnAction);
        if (auto* name = view->appName.get()) name->setText(item.appName);
        if (auto* icon = view->icon.get()) icon->sprite = item.sprite;
    }
    _itemCount += 1;
}

void MoreAppsScrollController::ClearList() {
    // Reset before the content is looked up, so the count is zero even when the content is
    // missing.
    _itemCount = 0;
    engine::SceneObject* content = need(_fitter, "_fitter");
    if (!content) return;
    // Destroying is deferred by the scene, but copy the list anyway: never walk what changes.
    const auto children = content->transform().children();
    for (engine::Transform* child : children) object().scene().destroy(child->object());
}

}  // namespace crosspromo
