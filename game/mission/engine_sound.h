#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class BusController;
}  // namespace engine

// The bus's engine: an idle hum that rises with the throttle and with speed.
class EngineSound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;  // looping on the "engine" clip
    engine::Ref<engine::BusController> bus;

    void update() override;

private:
    float level_ = 0.f;  // smoothed, so the note glides rather than jumps
};
