#pragma once
#include "game/mission/fade_panel.h"

// Alighting, first panel: holds the HUD, walks the passengers back out of the door, pays the
// fare and switches on the second panel 8 s later (real time).
class FadingDrop1 : public FadePanel {
public:
    // Fades the drop-off panel in and pauses the HUD's clocks; onEnable() calls it.
    void FadeInFun() override;
    // Swaps the first drop-off picture for the second; its own delayed call calls it.
    void EnableSecondFadePanel();
    static constexpr float kSecondPanelDelay = 8.f;

protected:
    void steps() override;
    void handOver() override { EnableSecondFadePanel(); }
};
