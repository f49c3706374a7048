#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class CanvasGroup;
}

// While a gamepad drives, the on-screen controls go (they only cover the road); the first
// touch brings them back. Works through a canvas group of its own on the controls, so that the
// mission's hiding and showing of the controls is left alone. Only with "PadHidesControls" on.
class PadControlsHider : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> group;  // this hider's own group on the controls

    void update() override;
    bool hidden() const { return padInUse_; }

private:
    bool padInUse_ = false;
};
