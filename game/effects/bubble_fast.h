#pragma once
#include "engine/core/behaviour.h"

// The quick pulse of the button to press next: 0.98 and back, 0.2 s each, in real time,
// while enabled. Disabling stops it where it stands; the next enable pulses around that scale.
class BubbleFast : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

private:
    void shrink();
    void grow();
    int id1 = 0;
    int id2 = 0;
};
