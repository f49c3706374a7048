#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

// Keeps a patch of light that hangs from a vehicle flat on the road, `height` above the ground,
// where it lies under the vehicle at rest: it follows the vehicle's place and heading, not its
// roll and pitch. Tipped with the body it would dip into the road and light it in stripes.
class FlatOnRoad : public engine::Behaviour {
public:
    // Just over the lane paint (its top is 0.025 m up), so that the light falls on the paint.
    static constexpr float kOverPaint = 0.035f;
    float height = kOverPaint;

    void start() override;
    void lateUpdate() override;

private:
    engine::Vec3 offset_{0.f};  // its place under the parent at rest
    engine::Quat turn_{1.f, 0.f, 0.f, 0.f};
};
