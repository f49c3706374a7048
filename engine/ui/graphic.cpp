/*
 * Stores the rendered alpha, held to 0..1 even when a fade overshoots.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

void Graphic::setRenderedAlpha(float alpha) { renderedAlpha_ = std::clamp(alpha, 0.f, 1.f); }

}  // namespace engine
