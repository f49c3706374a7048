#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

AudioSource::~AudioSource() {
    if (voice_ >= 0 && playingOn_) playingOn_->forget(this);
}

Audio* AudioSource::audio() const {
    // Reached only while active, that is on an object in a scene.
    return object().engine().services().audio;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (voice_ >= 0 && playingOn_) playingOn_->setVoiceVolume(voice_, volume_);
}

void AudioSource::setThrottle(float throttle) {
    throttle_ = std::clamp(throttle, 0.f, 1.f);
    if (voice_ >= 0 && playingOn_) playingOn_->setVoiceThrottle(voice_, throttle_);
}

void AudioSource::play() {
    // A source on an object switched off stays silent, as does one switched off itself.
    if (!isActiveAndEnabled()) return;
    stop();
    Audio* a = audio();
    if (!a) {
        playing_ = true;  // no sound service: the state is all there is
        return;
    }
    playingOn_ = a;
    voice_ = a->startVoice(this, clip, loop, volume_);
    playing_ = voice_ >= 0;
    if (playing_) a->setVoiceThrottle(voice_, throttle_);
}

void AudioSource::stop() {
    if (voice_ >= 0 && playingOn_) playingOn_->stopVoice(voice_);
    voice_ = -1;
    playing_ = false;
}

void AudioSource::playOneShot(std::string_view oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (Audio* a = audio()) a->playOneShot(oneShot, volume_ * std::clamp(volumeScale, 0.f, 1.f));
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
