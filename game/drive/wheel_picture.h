#pragma once
#include <memory>

#include "engine/core/behaviour.h"

namespace engine {
class Texture;
}

// Draws the on-screen steering wheel as a wheel: rim, three spokes and a hub, with a mark at
// the top of the rim, turned by the angle the finger has turned the control to. (The UI draws
// rectangles upright, so the picture itself turns.)
class WheelPicture : public engine::Behaviour {
public:
    static constexpr int kSize = 192;  // texture pixels a side

    void awake() override;
    void update() override;

    // Paints the wheel turned `degrees` clockwise into a kSize x kSize texture.
    static void paint(engine::Texture& texture, float degrees);

private:
    std::shared_ptr<engine::Texture> texture_;
    float shown_ = 1e9f;  // the angle last painted
};
