#pragma once
#include "engine/core/behaviour.h"

// Swells to four times its scale over 1 s of real time and starts again from the start
// scale, while enabled. Disabling stops it where it stands.
class bubbleEffectBig : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

private:
    int id1 = 0;
    int id2 = 0;  // kept for the scenes; the swell is one tween
};
