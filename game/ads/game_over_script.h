#pragma once
#include "engine/core/behaviour.h"

// Buttons of the placement test scene "Pause" that stand for the result screen's.
class GameOverScript : public engine::Behaviour {
public:
    void GOHome();          // GameOver_HomeAds, then "Main Menu"
    void GO_NextPlay();     // GameOver_NextAds, then "Main Menu"
    void GO_RestartPlay();  // GameOver_RestartAds, then "Game Over"
};
