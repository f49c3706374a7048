#pragma once
#include <cstddef>

namespace engine {

class SoundClip;

// Where the voices of Audio become sound. This base class is the silent mixer: it hears
// every call and plays nothing, so the state in Audio stays the same with or without sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool silent() const { return true; }
    // Clips are loaded in order; the index of a clip is its load order.
    virtual void load(const SoundClip& clip) { (void)clip; }
    // A channel, or -1 when none is free (the voice then plays silently).
    virtual int play(std::size_t clip, bool loop, float volume, bool engineHum) {
        (void)clip, (void)loop, (void)volume, (void)engineHum;
        return -1;
    }
    virtual void stop(int channel) { (void)channel; }
    virtual void setVolume(int channel, float volume) { (void)channel, (void)volume; }
    virtual void setThrottle(int channel, float throttle) { (void)channel, (void)throttle; }
};

}  // namespace engine
