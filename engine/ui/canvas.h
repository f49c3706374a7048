#pragma once
#include "engine/core/component.h"

namespace engine {

// Root of a UI tree, covering the whole reference frame. Canvases with a higher sort order
// are drawn (and hit) above lower ones; equal orders keep creation order. A Canvas below
// another Canvas is an ordinary element of the outer tree.
class Canvas : public Component {
public:
    int sortOrder = 0;

    void awake() override;
    void onDestroy() override;
    // Creation order, for stable sorting.
    unsigned serial() const { return serial_; }

private:
    friend class UiSystem;
    unsigned serial_ = 0;
};

}  // namespace engine
