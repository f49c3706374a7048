#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

// Shows a slider's value as the fill of an image (the slider itself draws nothing).
class SliderFill : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> fill;

    void lateUpdate() override;
};
