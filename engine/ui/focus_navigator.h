#pragma once
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine {

class Input;
class SceneObject;

// Play without a pointer: the arrow keys (and a pad's d-pad, which the window maps to them)
// move a focus between the buttons a finger could reach, Enter (a pad's A) presses the focused
// one. The first arrow press focuses the button nearest the screen's centre.
class FocusNavigator {
public:
    struct Candidate {
        SceneObject* object;
        Rect rect;
    };
    enum class Move { None, Up, Down, Left, Right, Press };

    // Off while the arrows drive instead (the game switches it).
    bool enabled = true;

    // The key of this frame that navigates, if any.
    static Move moveOf(const Input& input);
    // Moves the focus among `candidates` (the buttons reachable now); returns the object to
    // press for Move::Press, else nullptr.
    SceneObject* apply(Move move, const std::vector<Candidate>& candidates);

    // The focused object while it is still one of the candidates given last.
    SceneObject* focused() const;
    // Its rectangle when apply() last saw it, for the highlight.
    std::optional<Rect> focusedRect() const;

private:
    Ref<SceneObject> focused_;
    Rect rect_;
    bool visible_ = false;
};

}  // namespace engine
