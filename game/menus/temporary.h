#pragma once
#include "engine/core/behaviour.h"

// A switch for a level button, called by scene events: makes the button interactable when
// the level last offered on the level list is playable, or not interactable.
class Temporary : public engine::Behaviour {
public:
    // Makes the level's button pressable when the level is unlocked; no caller in this build.
    void OnShow();
    // Does nothing; no caller in this build.
    void OnHide();
};
