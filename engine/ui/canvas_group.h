#pragma once
#include "engine/core/component.h"

namespace engine {

// Applies to its object and all descendants: alpha multiplies the drawn alpha; with
// blocksRaycasts off nothing below it receives pointers (they pass through to what lies
// beneath); with interactable off, buttons and sliders below it do not react.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine
