#pragma once
#include "engine/core/behaviour.h"

// Buttons of the placement test scene "Pause".
class PauseMenuScript : public engine::Behaviour {
public:
    void PauseMenuPlay();          // PauseMenuAds
    void PauseMenu_HomePlay();     // Pause_HomeAds, then "Main Menu"
    void PauseMenu_RestartPlay();  // Pause_RestartAds, then "Pause"
    void Next_Scene();             // Pause_RestartAds, then "Game Over"
};
