#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// Sound through SDL2_mixer. The engine hum is synthesised live on the mixer's thread so its
// pitch follows the throttle without clicks.
class MixerBackend : public AudioBackend {
public:
    // nullptr, with `error` filled, when no sound device opens.
    static std::unique_ptr<MixerBackend> open(std::string& error);
    ~MixerBackend() override;

    bool silent() const override { return false; }
    void load(const SoundClip& clip) override;
    int play(std::size_t clip, bool loop, float volume, bool engineHum) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    void setThrottle(int channel, float throttle) override;

    struct State;

private:
    MixerBackend();
    std::unique_ptr<State> state_;
};

}  // namespace engine
