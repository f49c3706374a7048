/*
 * Keeps a slider's value within its range and reports real changes to the listeners.
 */
#include "engine/ui/slider.h"

#include <algorithm>

namespace engine {

void Slider::setValueWithoutNotify(float value) {
    // The range may run backwards (10 to 0), but std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value_ = std::clamp(value, lo, hi);
}

void Slider::setValue(float value) {
    const float before = value_;
    setValueWithoutNotify(value);
    if (value_ == before) return;
    // A copy, so that a listener may add or remove listeners while being called.
    const auto calls = onValueChanged;
    const float now = value_;
    for (const auto& call : calls)
        if (call) call(now);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    return (value_ - minValue) / (maxValue - minValue);
}

}  // namespace engine
