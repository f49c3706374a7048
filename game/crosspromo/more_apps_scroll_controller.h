#pragma once
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/crosspromo/item_container.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace crosspromo {

// Builds the rows of the more-apps page.
class MoreAppsScrollController : public engine::Behaviour {
public:
    // The row template: builds one row carrying an ItemView and returns its root.
    std::function<engine::SceneObject&(engine::Scene&)> _itemPrefab;
    // The list content the rows go into (it sizes itself to them).
    engine::Ref<engine::SceneObject> _fitter;

    // Adds one row (icon, name, open action); MoreAppsHandler calls it per promoted app.
    void AddItem(const ItemContainer& item);
    // Removes every row; MoreAppsHandler calls it before filling the list afresh.
    void ClearList();
    // Rows in the list; MoreAppsHandler shows its button when there is one.
    int ItemCount() const { return _itemCount; }

private:
    int _itemCount = 0;
};

}  // namespace crosspromo
