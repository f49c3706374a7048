#pragma once
#include "game/mission/fade_panel.h"

// Boarding, first panel: holds the HUD, cuts to the side camera, walks the three passengers
// along the bus's paths into the bus and opens the door; the second panel follows 8 s later
// for buses 1, 5 and 6 and 12 s later for the others (real time).
class Fading : public FadePanel {
public:
    // Fades the boarding panel in and pauses the HUD's clocks; onEnable() calls it.
    void FadeInFun() override;
    // Swaps the first boarding picture for the second; its own delayed call calls it.
    void EnableSecondFadePanel();
    // Real seconds until the second panel for bus `vehicle` (the saved "Vehicle").
    static float secondPanelDelay(int vehicle);

protected:
    void steps() override;
    void handOver() override { EnableSecondFadePanel(); }
};
