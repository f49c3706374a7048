#pragma once
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class RectTransform;
class SceneObject;
class Tweener;

// Slides of UI panels: a tween of the anchored position with the spring ease, in real time.
inline constexpr Vec3 kSlideIn{0.f, 0.f, 0.f};
inline constexpr Vec3 kSlideOut{-2000.f, 0.f, 0.f};

Tween slideTo(Tweener& tweens, RectTransform& rect, const Vec3& to, float duration = 1.f);
// The object's RectTransform; without one, logs a line and starts nothing (id 0).
Tween slideTo(Tweener& tweens, SceneObject& object, const Vec3& to, float duration = 1.f);
inline Tween slideIn(Tweener& tweens, RectTransform& rect, float duration = 1.f) {
    return slideTo(tweens, rect, kSlideIn, duration);
}
inline Tween slideOut(Tweener& tweens, RectTransform& rect, float duration = 1.f) {
    return slideTo(tweens, rect, kSlideOut, duration);
}
inline Tween slideIn(Tweener& tweens, SceneObject& object, float duration = 1.f) {
    return slideTo(tweens, object, kSlideIn, duration);
}
inline Tween slideOut(Tweener& tweens, SceneObject& object, float duration = 1.f) {
    return slideTo(tweens, object, kSlideOut, duration);
}

}  // namespace engine
