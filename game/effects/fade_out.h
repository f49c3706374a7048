#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

// Uncovers its scene: fades its panel out, then switches the panel off. Once, the first time
// its object is active.
class FadeOut : public engine::Behaviour {
public:
    engine::Ref<engine::Image> splashImage;
    float time = 1.f;  // seconds of the fade, and of the wait before the panel goes

    void start() override;
    // Fades the splash image out over `time`; run() calls it as the scene starts.
    void FadeOutFun();

private:
    engine::Routine run();
};
