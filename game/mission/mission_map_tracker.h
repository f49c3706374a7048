#pragma once
#include "engine/core/behaviour.h"

// Keeps the mini-map on its own object pointed at the spawned bus and at the stop to drive to:
// the current parking point's pickup stop while it is shown, else its destination stop.
class MissionMapTracker : public engine::Behaviour {
public:
    void lateUpdate() override;
};
