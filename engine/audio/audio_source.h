#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Audio;

// Plays a clip of the Audio service. Follows its object: switched off, it stops; switched
// on with playOnAwake, it starts again. Without an Audio service it keeps its state only.
// Clips synthesised at start: "click", "horn", "dollar", "warning", "bump", "engine", "music".
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A source made for one clip is played on demand unless told otherwise (playOnAwake false
    // here; the field's own default, for a source set up field by field, is true).
    explicit AudioSource(std::string clip, bool loop = false, bool playOnAwake = false)
        : clip(std::move(clip)), loop(loop), playOnAwake(playOnAwake) {}
    ~AudioSource() override;

    std::string clip;
    bool loop = false;
    bool playOnAwake = true;

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1; applies at once to a playing clip
    // 0..1 on the "engine" clip: its pitch and loudness rise with it.
    float throttle() const { return throttle_; }
    void setThrottle(float throttle);

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Plays a clip once over whatever this source plays, at this source's volume.
    void playOneShot(std::string_view clip, float volumeScale = 1.f);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Audio;
    Audio* audio() const;

    float volume_ = 1.f;
    float throttle_ = 0.f;
    bool playing_ = false;
    int voice_ = -1;              // the Audio service's voice while playing
    Audio* playingOn_ = nullptr;  // the service that holds voice_
};

}  // namespace engine
