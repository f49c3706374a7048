/*
 * Blends pedal and speed into one level from 0 to 1 and feeds it, smoothed, to the audio source.
 */
#include "game/mission/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/vehicle/bus_controller.h"

void EngineSound::update() {
    engine::AudioSource* s = source.get();
    engine::BusController* b = bus.get();
    if (!s || !b) return;
    const float pedal = std::max(b->lastCommand().throttle, 0.f);
    const float speed = std::clamp(b->speedKmh() / 60.f, 0.f, 1.f);
    // Half throttle at 30 km/h gives 0.275 + 0.225 = 0.5.
    const float target = std::clamp(0.55f * pedal + 0.45f * speed, 0.f, 1.f);
    const float dt = engine().time().unscaledDeltaTime;
    // Capped at 1, so a frame longer than 0.25 s lands on the target instead of overshooting it.
    level_ += (target - level_) * std::min(1.f, dt * 4.f);
    s->setThrottle(level_);
}
