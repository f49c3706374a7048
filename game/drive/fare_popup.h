#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// What a delivery paid, shown as it is paid: "+100xp" rises from the bus into the earnings box,
// and the box shows the new earnings at once (the HUD itself would only update them once the
// cut-scene has let it run again). Watches "Earning": any rise is a fare.
class FarePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;         // on its own element, hidden between fares
    engine::Vec2 target{150.f, 670.f};       // the earnings box's centre, reference pixels
    static constexpr float kSeconds = 1.4f;  // real seconds from the bus to the box

    void start() override;
    void update() override;

    bool rising() const { return t_ >= 0.f; }

private:
    engine::Vec2 busOnScreen() const;

    int lastEarning_ = 0;
    float t_ = -1.f;  // seconds into the rise, or -1
    engine::Vec2 from_{640.f, 360.f};
};
