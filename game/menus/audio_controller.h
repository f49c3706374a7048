#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
}

// The game's one music player: survives scene changes and plays quieter while driving.
// Create it once (the splash scene holds it); it does not guard against a second copy.
class AudioController : public engine::Behaviour {
public:
    static constexpr float kDrivingVolume = 0.1f;
    static constexpr float kMenuVolume = 1.f;

    void start() override;
    void update() override;

private:
    engine::AudioSource* source_ = nullptr;
};
