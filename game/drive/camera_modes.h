#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
class VehicleCamera;
}  // namespace engine

// The driving camera's three views, cycled by the HUD's camera button and the C key and kept
// in the saved key "Camera": the chase view behind the bus, the driver's cab (a dashboard and a
// steering wheel that turns with the front wheels) and a high view over the bus. Lives on the
// main camera; the cut-scenes switch that camera off and use their own.
class CameraModes : public engine::Behaviour {
public:
    enum Mode { Chase = 0, Cab = 1, High = 2, kModeCount = 3 };

    engine::Ref<engine::VehicleCamera> chase;

    void start() override;
    void update() override;
    void lateUpdate() override;

    // To the next view, saved at once.
    void Cycle();
    Mode mode() const { return mode_; }
    engine::SceneObject* cab() const { return cab_.get(); }
    engine::SceneObject* steeringWheel() const { return wheel_.get(); }
    engine::SceneObject* speedNeedle() const { return needle_.get(); }

    // Steering-wheel turns per front-wheel degree, as a bus's steering box gears it.
    static constexpr float kSteeringRatio = 8.f;
    // The speedometer's needle turns through kDialSweep degrees from 0 to kDialTop km/h.
    static constexpr float kDialTop = 100.f, kDialSweep = 240.f;
    // Its turn about the dial's face at `kmh`, clamped to the dial.
    static float needleDegrees(float kmh);

private:
    void apply();
    void buildCab(engine::SceneObject& bus);
    void showBusGlass(bool shown);
    void seated(bool inCab);

    Mode mode_ = Chase;
    engine::Ref<engine::SceneObject> bus_;
    engine::Ref<engine::SceneObject> cab_;
    engine::Ref<engine::SceneObject> wheel_;
    engine::Ref<engine::SceneObject> needle_;
    engine::Vec3 eye_{0.f};  // in the bus's space
    float chaseDistance_ = 0.f, chaseHeight_ = 0.f;
    int seated_ = -1;  // 1 in the cab, 0 not; -1 until the first apply() settles it
};
