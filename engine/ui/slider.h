#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// A horizontal slider: a pointer on it sets the value from where it stands, left to right.
class Slider : public Component {
public:
    bool interactable = true;
    float minValue = 0.f;
    float maxValue = 1.f;
    // Told about each change of the value (not when set to the value it already has).
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamped to minValue..maxValue.
    void setValue(float value);
    // Sets the value without telling the listeners.
    void setValueWithoutNotify(float value);
    // 0..1 along the slider.
    float normalizedValue() const;

private:
    float value_ = 0.f;
};

}  // namespace engine
