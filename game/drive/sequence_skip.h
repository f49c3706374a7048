#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
}

class FadePanel;

// Lets the player cut boarding and alighting short: a tap (off the buttons), Space or the pad's
// A carries the running cut-scene straight on to where it hands the bus back, through the same
// steps in the same order as if it had been watched. A delivery that completes the level keeps
// the HUD held until the level-complete timer has run, as watching would.
class SequenceSkip : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> hint;  // "TAP TO SKIP", shown while a skip can be asked for

    void update() override;

    // Starts a skip now (also what a tap or key does).
    void Skip() { skipping_ = true; }
    bool skipping() const { return skipping_; }

private:
    bool asked() const;
    static bool inSequence();
    // One step of the skip; false when nothing is left to hurry this frame.
    bool advance();

    bool skipping_ = false;
};
