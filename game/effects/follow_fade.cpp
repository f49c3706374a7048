/*
 * Copies one graphic's rendered alpha down an object tree by recursion, once per late update; with
 * no source set, the alphas stay as they are.
 */
#include "game/effects/follow_fade.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"

void FollowFade::lateUpdate() {
    if (const engine::Graphic* from = source.get()) fade(object(), from->renderedAlpha());
}

void FollowFade::fade(engine::SceneObject& object, float alpha) {
    for (engine::Graphic* g : object.getAll<engine::Graphic>()) g->setRenderedAlpha(alpha);
    for (engine::Transform* child : object.transform().children()) fade(child->object(), alpha);
}
