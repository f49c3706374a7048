#pragma once
#include "engine/core/behaviour.h"

namespace crosspromo {

// The content of a scrolling list: stacks its active children from the top down, in child
// order, and sizes its own rectangle to them.
class ListFitter : public engine::Behaviour {
public:
    float spacing = 8.f;
    float padding = 8.f;

    void lateUpdate() override;
    // Lays the children out now (the page also does so every frame).
    void fit();
};

}  // namespace crosspromo
