#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Smooths the stair steps along the edges of what this object and the objects below it draw:
// after the 3D view, before the UI, each pixel on a contrasty edge over the part of the view
// around them is blended with its neighbours along the edge. The cost goes by the pixels of that
// part (over the whole view it would cost a software rasteriser as much as the scene), and a
// software rasteriser must finish the view before it can read it back: put it on what the player
// looks at (a vehicle, not the city). Only the quality levels with edge smoothing draw it, unless
// `atEveryLevel` (a view that costs little, as a showroom's). Past `maxShareOfView` of the view,
// as when the camera is inside, the edges are left as they are.
class EdgeSmoothing final : public Component {
public:
    float maxShareOfView = 0.25f;
    bool atEveryLevel = false;
};

// A rectangle of pixels, from its lower left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    long pixels() const { return static_cast<long>(width) * height; }
};

// The pixels of `viewport` that what `root` and the objects below it draw (their active,
// enabled mesh renderers, but for the added and multiplied ones) covers seen through
// `viewProj`, with a pixel to spare on each side. None when they draw nothing in sight, or
// reach behind the eye (which may be inside them).
std::optional<PixelRect> screenArea(const SceneObject& root, const Mat4& viewProj, const PixelRect& viewport);

}  // namespace engine
