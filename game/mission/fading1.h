#pragma once
#include "game/mission/fade_panel.h"

// Boarding, second panel: hands the bus back to the player with the passengers on board,
// shows the destination stop and starts the passenger clock.
class Fading1 : public FadePanel {
public:
    // Hides the waiting passengers of the current stop; its own delayed call calls it.
    void DisablePassengers();

protected:
    void steps() override;
};
