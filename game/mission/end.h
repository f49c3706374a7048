#pragma once
#include "engine/core/behaviour.h"

// A failure volume: a passenger that enters it fails the mission 3 s of game time later.
class End : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
    void gameover();
};
