/*
 * Stacks the active child rows and scrolls them with the pointer that pressed the list.
 * onPointerDown picks the pointer, update adds its vertical moves to offset_, and fit, called from
 * lateUpdate, limits offset_ and places the rows. Because fit does the limiting, update and
 * setScrollOffset may leave offset_ out of range until then.
 */
#include "game/crosspromo/list_fitter.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace crosspromo {

void ListFitter::onPointerDown() {
    for (const engine::PointerEvent& e : engine().input().pointerEvents())
        if (e.action == engine::PointerEvent::Action::Down) {
            // A new press takes over a drag in progress, and of several presses in one frame the
            // last one wins.
            dragging_ = true;
            pointer_ = e.id;
            lastY_ = e.position.y;
        }
}

void ListFitter::update() {
    if (!dragging_) return;
    for (const engine::PointerEvent& e : engine().input().pointerEvents()) {
        if (e.id != pointer_) continue;
        if (e.action == engine::PointerEvent::Action::Up) {
            dragging_ = false;
        } else if (e.action == engine::PointerEvent::Action::Move) {
            offset_ += e.position.y - lastY_;  // dragging up shows the rows further down
            lastY_ = e.position.y;
        }
    }
}

void ListFitter::lateUpdate() { fit(); }

void ListFitter::fit() {
    auto* own = object().get<engine::RectTransform>();
    if (!own) return;
    float total = padding;
    for (engine::Transform* child : transform().children()) {
        engine::SceneObject& row = child->object();
        if (!row.activeSelf() || row.destroyed() || !row.get<engine::RectTransform>()) continue;
        total += row.get<engine::RectTransform>()->size.y * child->localScale().y + spacing;
    }
    // Each row added one spacing, so the one after the last row is taken off again. With padding
    // and spacing 8 and three rows of height 100, total is 8 + 324 + 0 = 332, and a viewport of
    // 200 allows an offset of up to 132.
    total += padding - spacing;
    const float maxOffset = viewportHeight > 0.f ? std::max(0.f, total - viewportHeight) : 0.f;
    offset_ = std::clamp(offset_, 0.f, maxOffset);

    float y = -padding + offset_;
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
        const float height = rect->size.y * child->localScale().y;
        if (viewportHeight > 0.f) {
            // In that example an offset of 50 puts the row tops at 42, -66 and -174: the first is
            // above the edge, the second fits, and the third ends at -274, below -200.5. The half
            // pixel absorbs rounding.
            const bool inside = y <= 0.5f && y - height >= -viewportHeight - 0.5f;
            auto* group = row.get<engine::CanvasGroup>();
            if (!group) group = &row.add<engine::CanvasGroup>();
            // Rows are hidden by alpha and not by deactivating them, since both loops skip
            // inactive rows: the layout would close up and the row would not come back.
            group->alpha = inside ? 1.f : 0.f;
            group->blocksRaycasts = inside;
            group->interactable = inside;
        }
        y -= height + spacing;
    }
    // With no rows, a spacing of more than twice the padding makes total negative, hence the lower
    // limit.
    own->size.y = std::max(0.f, total);
}

}  // namespace crosspromo
