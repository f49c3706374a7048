#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/single_instance.h"

// The mission clocks' slow warning pulse: shrinks to 0.92 and grows back over 0.6 s each,
// in real time, until its tween is cancelled (disabling it does not stop it).
class bubbleEffect : public engine::Behaviour, public engine::SingleInstance<bubbleEffect> {
public:
    // The bubbleEffect that became active last.
    // Id of the running tween; cancel it to stop the pulse.
    int id = 0;

    void start() override;

private:
    void shrink();
    void grow();
    void pulseTo(float factor, void (bubbleEffect::*next)());
};
