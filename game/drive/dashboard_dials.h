#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

// The HUD's dials: the bus's speed in km/h and its gear, D, or R once braking at a standstill
// has turned into reversing; in reverse a lamp lights and the beeper sounds, as on a real bus.
// The indicator lamps blink with the bus's own indicators.
class DashboardDials : public engine::Behaviour {
public:
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> gearText;
    engine::Ref<engine::SceneObject> reverseLamp;
    engine::Ref<engine::SceneObject> leftIndicator;
    engine::Ref<engine::SceneObject> rightIndicator;
    engine::Ref<engine::AudioSource> beeper;

    // m/s backwards beyond which the bus counts as reversing whatever the pedals say.
    static constexpr float kRollingBack = 0.2f;
    // m/s under which a held brake pedal means reverse.
    static constexpr float kAtRest = 0.5f;

    void update() override;
    bool reversing() const { return reversing_; }

private:
    bool reversing_ = false;
};
