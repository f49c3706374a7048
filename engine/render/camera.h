#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A view into the scene. Of all the cameras active and enabled, the one with the highest
// depth draws the 3D view (ties: the first found); switch a cut-scene camera on over the
// driving camera by giving it a higher depth, or by switching the other off.
class Camera final : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;     // metres
    float farClip = 1000.f;    // metres; the quality level's draw distance may cut it shorter
    float depth = 0.f;
    Vec4 clearColor{0.53f, 0.72f, 0.90f, 1.f};

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // The vertical field of view (radians) on a screen of this aspect. `fieldOfView` is set for
    // 16:9: a wider screen sees more to the sides, a narrower one more above and below, so that
    // it keeps the sides a 16:9 screen shows.
    float verticalFov(float aspect) const;

    // The camera that draws among `cameras` (active and enabled, highest depth), or nullptr.
    static Camera* pick(const std::vector<Camera*>& cameras);
};

}  // namespace engine
