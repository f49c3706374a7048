#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/light_shadows.h"

namespace engine {

// A directional light shining along its object's forward direction. The first active one
// lights the scene. Shadows need both a shadow mode here and a quality level with a shadow map.
class Light final : public Component {
public:
    Vec3 color{1.f, 0.96f, 0.88f};
    float intensity = 0.8f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.65f;  // 0: no darkening, 1: shadowed parts get ambient only
    float shadowDistance = 80.f;   // metres around the camera that cast shadows

    Vec3 direction() const;  // unit vector the light travels along
};

}  // namespace engine
