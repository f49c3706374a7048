/*
 * Starts spring-eased panel slides; the object overload only finds the rectangle and passes it to
 * the other one.
 */
#include "engine/tween/slide.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweener.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Tween slideTo(Tweener& tweens, RectTransform& rect, const Vec3& to, float duration) {
    return tweens.moveAnchored(rect, to, duration).setEase(Ease::Spring).setIgnoreTimeScale();
}

Tween slideTo(Tweener& tweens, SceneObject& object, const Vec3& to, float duration) {
    if (auto* rect = object.get<RectTransform>()) return slideTo(tweens, *rect, to, duration);
    object.engine().log().error(object.name() + ": missing screen rectangle, slide skipped");
    // This handle has no owner, so setters chained onto it do nothing.
    return {};
}

}  // namespace engine
