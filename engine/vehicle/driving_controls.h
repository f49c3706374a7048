#pragma once
#include <cstdint>

namespace engine {

// The on-screen driving controls the player chose (the saved "Controls" value).
enum class ControlType : std::uint8_t { TouchButtons = 0, SteeringWheel = 1, Tilt = 2 };
// Where driving input comes from: the desktop adds keyboard and gamepad to the on-screen controls.
enum class InputSource : std::uint8_t { Desktop = 0, OnScreen = 1 };

// The package's one global choice of controls, shared by every scene.
class DrivingControls {
public:
    static ControlType type() { return type_; }
    static void setType(ControlType type) { type_ = type; }
    // Values other than 0, 1, 2 change nothing; returns whether it was applied.
    static bool setTypeIndex(int index);
    static InputSource source() { return source_; }
    static void setSource(InputSource source) { source_ = source; }

private:
    static inline ControlType type_ = ControlType::TouchButtons;
    static inline InputSource source_ = InputSource::Desktop;
};

}  // namespace engine
