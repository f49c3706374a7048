#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

// The on-screen steering wheel: turned by dragging a pointer around its centre, it springs back
// when let go. UI reference coordinates with y up: turning clockwise steers right. The wheel's
// own transform turns with it so that its image shows the angle.
class SteeringWheelControl : public Behaviour {
public:
    Vec2 centre{0.f};           // the wheel's centre, UI reference coordinates
    float maxAngle = 450.f;     // degrees of wheel turn for full lock
    float returnSpeed = 540.f;  // degrees per second back to the middle once released

    float angle() const { return angle_; }             // degrees, positive clockwise
    float value() const { return angle_ / maxAngle; }  // -1 .. 1
    bool held() const { return held_; }

    // Drag by hand (tests, scripts) or from the UI's pointer events.
    void beginDrag(int pointerId, const Vec2& at);
    void dragTo(const Vec2& at);
    void endDrag();

    void onPointerDown() override;
    void onPointerUp() override { endDrag(); }
    void update() override;
    void onDisable() override;

private:
    float pointerAngle(const Vec2& at) const;
    void showAngle();

    float angle_ = 0.f;
    float lastPointerAngle_ = 0.f;
    int pointer_ = -1;
    bool held_ = false;
};

}  // namespace engine
