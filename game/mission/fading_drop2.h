#pragma once
#include "game/mission/fade_panel.h"

// Alighting, second panel: removes the served parking point, puts its passengers back where
// they stood, chooses the next one and hands the bus back. It switches its own panel off at
// the end, so that the next alighting of the level starts it again.
class FadingDrop2 : public FadePanel {
public:
    // Turns the mission's fading loadings back on; its own delayed call calls it.
    void EnableSecondFadePanel();

protected:
    void steps() override;
};
