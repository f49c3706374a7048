/*
 * Stores how much of an image is filled, as a fraction.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

}  // namespace engine
