#pragma once
#include "engine/core/math.h"

namespace content {

// The colour of the roads, which every bus livery must stand out from.
inline constexpr engine::Vec3 kAsphaltColour{0.19f, 0.20f, 0.22f};

// How bright a colour looks (display values, the eye's weights).
inline float luminance(const engine::Vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace content
