/*
 * Keeps the state of playing sounds in voices_, whose slots pair a backend channel with the
 * AudioSource that started it. Clips come from a worker and are taken at the first lookup;
 * startVoice() then fills a slot and returns its index, which the source passes back for volume,
 * throttle and stop. advance() ends finished voices by its own clock instead of asking the device,
 * so silent runs follow the same course.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// A voice stays at its index while it plays, because its source keeps that index in voice_. The
// volume here is the voice's own level, before the listener's is applied.
struct Audio::Voice {
    AudioSource* source = nullptr;  // nullptr for a one-shot
    std::size_t clip = 0;
    bool loop = false;
    bool active = false;
    float volume = 1.f;
    float elapsed = 0.f;
    float seconds = 0.f;
    int channel = -1;
};

std::unique_ptr<Audio> Audio::create(Log& log, bool silent) {
    // Started before the device opens: both take a while and neither needs the other.
    auto synthesis = std::async(std::launch::async, &ClipSynth::all);
    std::unique_ptr<AudioBackend> backend;
    if (!silent) {
        std::string error;
        backend = MixerBackend::open(error);
        if (!backend) log.warning("Audio: no sound device (" + error + "), the game plays silently");
    }
    if (!backend) backend = std::make_unique<AudioBackend>();
    return std::unique_ptr<Audio>(new Audio(log, std::move(backend), std::move(synthesis)));
}

Audio::Audio(Log& log, std::unique_ptr<AudioBackend> backend,
             std::future<std::vector<std::unique_ptr<SoundClip>>> synthesis)
    : log_(log), backend_(std::move(backend)), synthesis_(std::move(synthesis)) {}

// The first call waits for the worker, and even hasClip() can be that call. Clips are loaded in
// order so that an index here is also the backend's. get() leaves the future invalid, so the
// loading happens once.
const std::vector<std::unique_ptr<SoundClip>>& Audio::clips() const {
    if (synthesis_.valid()) {
        clips_ = synthesis_.get();
        for (const auto& c : clips_) {
            backend_->load(*c);
            c->releaseSamples();
        }
    }
    return clips_;
}

Audio::~Audio() {
    // A source still playing may outlive the service; with playingOn_ cleared, its later stop or
    // destructor does not call back into it.
    for (Voice& v : voices_)
        if (v.active && v.source) {
            v.source->playing_ = false;
            v.source->voice_ = -1;
            v.source->playingOn_ = nullptr;
        }
}

void Audio::attach(Engine&, Services& services) { services.audio = this; }

bool Audio::silent() const { return backend_->silent(); }

void Audio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    // The voice's own level is left untouched: 0.8 under a listener at 0.5 plays at 0.4, and is
    // 0.8 again once the listener returns to 1.
    for (Voice& v : voices_)
        if (v.active) backend_->setVolume(v.channel, v.volume * volume_);
}

int Audio::clipIndex(std::string_view name) const {
    const auto& all = clips();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->name() == name) return static_cast<int>(i);
    return -1;
}

bool Audio::hasClip(std::string_view name) const { return clipIndex(name) >= 0; }

float Audio::clipSeconds(std::string_view name) const {
    const int i = clipIndex(name);
    // clipIndex() has already filled clips_, so it can be read directly.
    return i < 0 ? 0.f : clips_[static_cast<std::size_t>(i)]->seconds();
}

int Audio::startVoice(AudioSource* source, std::string_view clip, bool loop, float volume) {
    const int index = clipIndex(clip);
    if (index < 0) {
        log_.warning("Audio: no clip named \"" + std::string(clip) + "\"");
        return -1;
    }
    // Takes the first ended slot: with 0 and 2 active, the new voice gets 1. The vector grows only
    // when every slot is active.
    std::size_t slot = 0;
    while (slot < voices_.size() && voices_[slot].active) ++slot;
    if (slot == voices_.size()) voices_.emplace_back();
    Voice& v = voices_[slot];
    v = Voice{};
    v.source = source;
    v.clip = static_cast<std::size_t>(index);
    v.loop = loop;
    v.active = true;
    v.volume = std::clamp(volume, 0.f, 1.f);
    v.seconds = clips_[v.clip]->seconds();
    // A result of -1 still leaves the voice active; it is counted and timed like one that is
    // heard.
    v.channel = backend_->play(v.clip, loop, v.volume * volume_, clip == "engine");
    return static_cast<int>(slot);
}

// Resets the slot instead of erasing it, so the indexes held by other sources stay right. The
// owning source learns of the end through playing_ and voice_.
void Audio::endVoice(std::size_t index, bool halt) {
    Voice& v = voices_[index];
    if (!v.active) return;
    // Our channel stays reserved until released here, so halting it never cuts another voice.
    if (halt || v.channel >= 0) backend_->stop(v.channel);
    if (v.source) {
        v.source->playing_ = false;
        v.source->voice_ = -1;
    }
    v = Voice{};
}

void Audio::stopVoice(int voice) {
    if (voice >= 0 && static_cast<std::size_t>(voice) < voices_.size())
        endVoice(static_cast<std::size_t>(voice), true);
}

void Audio::setVoiceVolume(int voice, float volume) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.volume = std::clamp(volume, 0.f, 1.f);
    if (v.active) backend_->setVolume(v.channel, v.volume * volume_);
}

void Audio::setVoiceThrottle(int voice, float throttle) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return;
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (v.active) backend_->setThrottle(v.channel, throttle);
}

void Audio::forget(AudioSource* source) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].active && voices_[i].source == source) endVoice(i, true);
}

void Audio::playOneShot(std::string_view clip, float volume) { startVoice(nullptr, clip, false, volume); }

int Audio::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Audio::advance(float, float realDt) {
    // Sound runs in real time: pausing the game (time scale) does not stretch a clip.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.active || v.loop) continue;
        // With steps of 0.016 seconds, a clip of 0.045 seconds ends on the third, at 0.048.
        v.elapsed += realDt;
        if (v.elapsed >= v.seconds) endVoice(i, false);
    }
}

void Audio::sceneUnloading(Scene&) {
    // Sources of the scene stop through onDisable; one-shots ring out.
}

}  // namespace engine
