#pragma once
#include <cmath>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

// The bus's signal lamps: brake lights glow while the bus brakes (the brake, the handbrake, or
// the throttle against the motion); an indicator blinks on the side the front wheels are
// turned well into a corner. Reads the BusController on its own object. After dark (as the
// hour says) the brake lights glow dimmer as tail lamps between brakings, the marker lamps
// show, and the saloon's glass and the route display's panel light up from inside.
class BusLights : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> brakeLights;
    std::vector<engine::Ref<engine::SceneObject>> leftIndicators;
    std::vector<engine::Ref<engine::SceneObject>> rightIndicators;
    std::vector<engine::Ref<engine::SceneObject>> saloonGlass;
    std::vector<engine::Ref<engine::SceneObject>> routeDisplays;
    engine::Ref<engine::SceneObject> markerLamps;  // a group, shown after dark

    // Share of the full steering lock from which the indicator blinks.
    static constexpr float kIndicateFrom = 0.3f;
    static constexpr float kBlinkPeriod = 0.7f;  // seconds of game time, half of it lit
    // The lamps' colours when dark (as the model is built) and when lit.
    static constexpr engine::Vec4 kBrakeOff{0.45f, 0.05f, 0.04f, 1.f}, kBrakeOn{1.f, 0.1f, 0.06f, 1.f};
    static constexpr engine::Vec4 kAmberOff{0.55f, 0.35f, 0.08f, 1.f}, kAmberOn{1.f, 0.62f, 0.08f, 1.f};
    static constexpr engine::Vec4 kTailLamp{0.62f, 0.05f, 0.03f, 1.f};
    // The saloon's ceiling lamps seen through its windows, and a route display's lit panel.
    static constexpr engine::Vec4 kSaloonLit{0.95f, 0.86f, 0.64f, 1.f}, kDisplayLit{0.12f, 0.08f, 0.03f, 1.f};

    // Switches the lamps of the dark on or off.
    void setAfterDark(bool on);
    bool afterDark() const { return afterDark_; }

    bool braking() const { return braking_; }
    int indicating() const { return indicating_; }  // -1 left, 0 none, 1 right
    // Whether the indicator of `side` (-1 left, 1 right) is lit at game time `time`: the
    // lamps and the HUD's lamps blink together, on one clock.
    bool indicatorLit(int side, double time) const {
        return indicating_ == side && side != 0 && blinkOn(time);
    }
    static bool blinkOn(double time) {
        return std::fmod(time, static_cast<double>(kBlinkPeriod)) < 0.5 * kBlinkPeriod;
    }

    void lateUpdate() override;

private:
    bool braking_ = false;
    int indicating_ = 0;
    bool afterDark_ = false;
    std::vector<engine::Vec4> dayColours_;  // of the saloon's glass and the displays, while lit
};
