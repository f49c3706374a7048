#pragma once
#include <memory>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace engine {

// The game's sounds, synthesised (no sound files ship with the game).
class ClipSynth {
public:
    static SoundClip click();
    static SoundClip horn();
    static SoundClip dollar();   // a cash register's bell
    static SoundClip warning();  // the low-time beep
    static SoundClip reverse();  // one loopable second of a reversing vehicle's beeper
    static SoundClip bump();     // a dull knock of two bodies
    static SoundClip engine();   // one loopable second of idle hum
    static SoundClip music();    // a loop of a few bars
    static SoundClip rain();     // two loopable seconds of steady rain: hiss with scattered drops
    static std::vector<std::unique_ptr<SoundClip>> all();

    // One sample of the engine hum at `phase` (cycles of the firing frequency); shared with
    // the mixer, which plays the hum live at the pitch of a source's throttle.
    static float engineWave(double phase);
};

}  // namespace engine
