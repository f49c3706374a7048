#include "game/crosspromo/list_fitter.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace crosspromo {

void ListFitter::lateUpdate() { fit(); }

void ListFitter::fit() {
    auto* own = object().get<engine::RectTransform>();
    if (!own) return;
    float y = -padding;
    for (engine::Transform* child : transform().children()) {
        engine::SceneObject& row = child->object();
        if (!row.activeSelf() || row.destroyed()) continue;
        auto* rect = row.get<engine::RectTransform>();
        if (!rect) continue;
        // Rows hang from the top edge of the content, centred across it.
        rect->anchorMin = {0.5f, 1.f};
        rect->anchorMax = {0.5f, 1.f};
        rect->pivot = {0.5f, 1.f};
        rect->setAnchoredPosition({0.f, y});
        y -= rect->size.y * child->localScale().y + spacing;
    }
    own->size.y = -y - spacing + padding;
    if (own->size.y < 0.f) own->size.y = 0.f;
}

}  // namespace crosspromo
