#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key : std::uint8_t {
    Unknown,
    Escape,
    Space,
    Enter,
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F11,
    F12,
    Tab,
    Backspace,
    LeftShift,
    Count
};
Key keyFromName(std::string_view name);  // "Escape", "Z", "Space", "Up", ...; Unknown otherwise
std::string_view keyName(Key key);

// One pointer (mouse or finger) event in the UI's reference coordinates.
struct PointerEvent {
    enum class Action : std::uint8_t { Down, Up, Move };
    int id = 0;  // 0 is the mouse; fingers count from 1
    Action action = Action::Down;
    Vec2 position{0.f};
};

// Input of the current frame. Events injected (by the window, a test or a script) between
// frames apply at the next frame's input phase.
class Input {
public:
    bool keyDown(Key key) const { return state(key).down; }  // went down this frame
    bool keyUp(Key key) const { return state(key).up; }      // went up this frame
    bool keyHeld(Key key) const { return state(key).held; }
    // Escape on the desktop, the phone's back button.
    bool backKeyDown() const { return keyDown(Key::Escape); }

    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
    // Tilt of the device, -1..1 left to right (emulated on the desktop).
    float tilt() const { return tilt_; }
    // Gamepad sticks and triggers, -1..1 (0 without a pad).
    float gamepadSteer() const { return padSteer_; }
    float gamepadThrottle() const { return padThrottle_; }
    float gamepadBrake() const { return padBrake_; }

    void injectKeyDown(Key key);
    void injectKeyUp(Key key);
    void injectPointer(const PointerEvent& event);
    void setTilt(float tilt) { tilt_ = tilt; }
    void setGamepad(float steer, float throttle, float brake) {
        padSteer_ = steer;
        padThrottle_ = throttle;
        padBrake_ = brake;
    }

    // Input phase: forget last frame's edges, apply what was injected since.
    void beginFrame();

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    struct Pending {
        Key key;
        bool down;
    };
    const KeyState& state(Key key) const { return keys_[static_cast<std::size_t>(key)]; }

    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::vector<Pending> pendingKeys_;
    std::vector<PointerEvent> pendingPointers_;
    std::vector<PointerEvent> pointers_;
    float tilt_ = 0.f, padSteer_ = 0.f, padThrottle_ = 0.f, padBrake_ = 0.f;
};

}  // namespace engine
