#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// A clickable element. A click is a pointer going down and up on it while it is
// interactable (and no canvas group above it says otherwise). Its rectangle receives
// pointers even without an image. Pointer down and up also reach Behaviour::onPointerDown
// and onPointerUp of the behaviours on its object, interactable or not.
class Button : public Component {
public:
    bool interactable = true;
    // Run in order on each click. Adding a listener from a listener runs it from the next click.
    std::vector<std::function<void()>> onClick;

    void addListener(std::function<void()> call) { onClick.push_back(std::move(call)); }
    // Held down by a pointer right now.
    bool pressed() const { return pressed_; }

    // Runs the click listeners (used by the UI system).
    void invokeClick();

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
