#pragma once

namespace engine {

class Graphic;

// Fades a graphic's rendered alpha to `alpha`; returns the tween id. Without a tweener the
// alpha is set at once and the id is 0. The tween animates the UI; the UI knows no tweens.
int crossFadeAlpha(Graphic& graphic, float alpha, float duration, bool ignoreTimeScale);

}  // namespace engine
