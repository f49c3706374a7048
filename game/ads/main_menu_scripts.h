#pragma once
#include "engine/core/behaviour.h"

// Button of the placement test scene "Main Menu".
class MainMenuScripts : public engine::Behaviour {
public:
    // MainMenu_Ads, then a background load of "Pause".
    void MainMenuPlay();
};
