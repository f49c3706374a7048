/*
 * Plays looping sources and one-shots together through SDL_mixer for 90 frames while the throttle
 * and listener volume keep changing, then checks which voices are left.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

// The real mixer on SDL's dummy device: sound goes nowhere, but every voice, the live engine
// hum and the listener volume run through SDL_mixer.
TEST(Mixer, PlaysEveryClipAndTheHumOnTheDummyDevice) {
    // This must be set before the audio service is created, because SDL picks its driver when
    // audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Engine e{engine::Engine::Config{}};
    e.log().setEcho(false);
    auto& audio = e.add(engine::Audio::create(e.log(), false));
    ASSERT_FALSE(audio.silent()) << "the dummy device did not open";
    auto& scene = e.scenes().active();
    auto& hum = scene.create("Engine").add<engine::AudioSource>("engine", true, true);
    auto& music = scene.create("Music").add<engine::AudioSource>("music", true, true);
    for (const char* clip : {"click", "horn", "dollar", "warning"}) audio.playOneShot(clip);
    // Two looping sources and four one-shots make six voices.
    EXPECT_EQ(audio.activeVoices(), 6);
    for (int i = 0; i < 90; ++i) {
        // The throttle climbs from 0 to 89/90, about 0.99, while the volume switches between 1 and
        // 0.5 on alternate frames.
        hum.setThrottle(static_cast<float>(i) / 90.f);
        audio.setVolume(i % 2 ? 0.5f : 1.f);
        e.runFrame(1.f / 60.f);
    }
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(audio.activeVoices(), 2) << "the one-shots have ended";
    music.object().setActive(false);
    EXPECT_FALSE(music.isPlaying());
    // Clearing the variable keeps later tests in this process from inheriting the dummy driver.
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
