#pragma once
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"

namespace engine {

class AudioBackend;
class AudioSource;
class Log;
class SoundClip;

// The sound service (slot Services::audio). Without a sound device it runs silent: every
// state (playing flags, clip ends, volumes) behaves as with sound, nothing is heard.
class Audio : public Subsystem {
public:
    // silent: do not even try to open a device (headless runs, tests).
    static std::unique_ptr<Audio> create(Log& log, bool silent);
    ~Audio() override;

    void attach(Engine& engine, Services& services) override;
    void advance(float dt, float realDt) override;
    void sceneUnloading(Scene& scene) override;

    bool silent() const;
    // The listener's volume, 0..1, over every sound.
    float volume() const { return volume_; }
    void setVolume(float volume);

    bool hasClip(std::string_view name) const;
    float clipSeconds(std::string_view name) const;  // 0 for an unknown clip
    void playOneShot(std::string_view clip, float volume = 1.f);
    // Voices sounding now (sources and one-shots).
    int activeVoices() const;

    // Used by AudioSource.
    int startVoice(AudioSource* source, std::string_view clip, bool loop, float volume);
    void stopVoice(int voice);
    void setVoiceVolume(int voice, float volume);
    void setVoiceThrottle(int voice, float throttle);
    void forget(AudioSource* source);

private:
    Audio(Log& log, std::unique_ptr<AudioBackend> backend,
          std::future<std::vector<std::unique_ptr<SoundClip>>> synthesis);
    int clipIndex(std::string_view name) const;
    const std::vector<std::unique_ptr<SoundClip>>& clips() const;
    void endVoice(std::size_t index, bool halt);
    struct Voice;

    Log& log_;
    std::unique_ptr<AudioBackend> backend_;
    // Synthesised on a worker while the window opens; taken (and loaded) at the first use.
    mutable std::future<std::vector<std::unique_ptr<SoundClip>>> synthesis_;
    mutable std::vector<std::unique_ptr<SoundClip>> clips_;
    std::vector<Voice> voices_;
    float volume_ = 1.f;
};

}  // namespace engine
