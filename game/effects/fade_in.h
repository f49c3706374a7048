#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

// Covers the screen with its panel, then loads the next scene in the background. Once, the
// first time its object is active.
class FadeIn : public engine::Behaviour {
public:
    engine::Ref<engine::Image> splashImage;
    std::string loadLevel;
    float time = 1.f;  // seconds of the fade

    // The load starts this long after the fade begins, whatever `time` is.
    static constexpr float kLoadAfter = 1.1f;

    void start() override;
    // Fades the splash image in over `time`; run() calls it as the scene starts.
    void FadeInFun();

private:
    engine::Routine run();
};
