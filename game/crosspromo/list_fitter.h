#pragma once
#include "engine/core/behaviour.h"

namespace crosspromo {

// The content of a scrolling list: stacks its active children from the top down, in child
// order, and sizes its own rectangle to them. With a viewport height, a drag on a row scrolls
// the rows, and rows not wholly inside the viewport are hidden (the UI has no clipping).
class ListFitter : public engine::Behaviour {
public:
    float spacing = 8.f;
    float padding = 8.f;
    float viewportHeight = 0.f;  // reference pixels below the content's top edge; 0: no scrolling

    void onPointerDown() override;
    void update() override;
    void lateUpdate() override;
    // Lays the children out now (also done every frame).
    void fit();

    // How far the rows are scrolled up, 0 at the top.
    float scrollOffset() const { return offset_; }
    void setScrollOffset(float offset) { offset_ = offset; }

private:
    float offset_ = 0.f;
    bool dragging_ = false;
    int pointer_ = 0;
    float lastY_ = 0.f;
};

}  // namespace crosspromo
