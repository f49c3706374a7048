#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/input.h"

// Keyboard stand-ins for the buttons of the placement test scenes, so that the developer
// menu works on the desktop and in scripted runs: each number key calls one operation.
class PlacementTestKeys : public engine::Behaviour {
public:
    struct Binding {
        engine::Key key;
        std::string label;  // the operation's name, listed in the log when the scene starts
        std::function<void()> call;
    };
    std::vector<Binding> bindings;

    void start() override;
    void update() override;
};
