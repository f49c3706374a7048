#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"

namespace engine {

// An on-screen pedal or steering button: held while the pointer is down on its UI element.
class DrivingButton : public Behaviour {
public:
    enum class Role : std::uint8_t { Gas, Brake, Left, Right };
    explicit DrivingButton(Role role = Role::Gas) : role(role) {}

    Role role;

    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }

    void onPointerDown() override { pressed_ = true; }
    void onPointerUp() override { pressed_ = false; }
    // A hidden button cannot be held: its release would never arrive.
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
