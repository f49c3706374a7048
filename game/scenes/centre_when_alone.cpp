/*
 * Rewrites the anchored x on each late update and keeps y; an unset `beside` counts as hidden and
 * gives x = 0.
 */
#include "game/scenes/centre_when_alone.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

void CentreWhenAlone::lateUpdate() {
    auto* rect = object().get<engine::RectTransform>();
    if (!rect) return;
    const engine::SceneObject* side = beside.get();
    engine::Vec2 at = rect->anchoredPosition();
    at.x = side && side->activeInHierarchy() ? besideX : 0.f;
    rect->setAnchoredPosition(at);
}
