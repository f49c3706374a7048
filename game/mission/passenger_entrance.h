#pragma once
#include "engine/core/behaviour.h"

// A volume at the bus's rear door: the door's collider reaching it puts the walking
// passenger away.
class PassengerEntrance : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};
