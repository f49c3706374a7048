/*
 * Tests playback through the silent mixer, which tracks voices and clip lengths without making
 * sound. A source takes a clip name, a loop flag and a play-on-awake flag, and holds a voice while
 * it plays. Voices advance with the frames the tests run, so clip lengths are turned into frame
 * counts at 60 per second. The last test leaves the audio service out and checks that a source
 * still keeps its own playing state.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

// The silent mixer: the state every game behaviour sees is the same as with sound.
struct SilentAudio : testing::Test {
    // The engine is declared first because the two references below point to things it owns.
    engine::Engine e{engine::Engine::Config{}};
    engine::Audio& audio = e.add(engine::Audio::create(e.log(), true));
    engine::Scene& scene = e.scenes().active();
    SilentAudio() { e.log().setEcho(false); }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) e.runFrame(dt);
    }
};

TEST_F(SilentAudio, ClipsAreSynthesised) {
    EXPECT_TRUE(audio.silent());
    for (const char* clip : {"click", "horn", "dollar", "warning", "engine", "music"}) {
        EXPECT_TRUE(audio.hasClip(clip)) << clip;
        EXPECT_GT(audio.clipSeconds(clip), 0.f) << clip;
    }
    EXPECT_FALSE(audio.hasClip("nope"));
}

TEST_F(SilentAudio, PlayOnAwakeAndOneShotsEndWithTheirClip) {
    auto& horn = scene.create("Horn").add<engine::AudioSource>("horn", false, true);
    EXPECT_TRUE(horn.isPlaying());
    // The cast drops the fraction, so the checks sit two frames before and two after this count. A
    // clip of 0.8 s would give 48 frames, still playing after 46 and ended after 50.
    const int clipFrames = static_cast<int>(audio.clipSeconds("horn") * 60.f);
    frames(clipFrames - 2);
    EXPECT_TRUE(horn.isPlaying());
    frames(4);
    EXPECT_FALSE(horn.isPlaying());

    audio.playOneShot("click");
    EXPECT_EQ(audio.activeVoices(), 1);
    // Ten frames are about 0.17 s, which is enough for the click to end and give up its voice.
    frames(10);
    EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(SilentAudio, ClipsRunInRealTimeWhilePaused) {
    e.time().timeScale = 0.001f;
    auto& s = scene.create("Warn").add<engine::AudioSource>("warning", false, true);
    ASSERT_TRUE(s.isPlaying());
    // At a thousandth of game time the clip still ends after its own length of real time.
    const int clipFrames = static_cast<int>(audio.clipSeconds("warning") * 60.f);
    // Guards the subtraction below, so at least three frames run before the clip is checked as
    // still playing.
    ASSERT_GT(clipFrames, 4);
    frames(clipFrames - 2);
    EXPECT_TRUE(s.isPlaying());
    frames(4);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SilentAudio, LoopsFollowTheObjectsActiveFlag) {
    auto& obj = scene.create("Music");
    auto& music = obj.add<engine::AudioSource>("music", true, true);
    frames(60 * 30);  // longer than the clip: a loop keeps going
    EXPECT_TRUE(music.isPlaying());
    obj.setActive(false);
    // The voice is given up inside setActive(), with no frame in between.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(audio.activeVoices(), 0);
    music.play();  // an object switched off stays silent
    EXPECT_FALSE(music.isPlaying());
    obj.setActive(true);  // play on awake again
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(SilentAudio, PlayRestartsAndDestroyReleasesTheVoice) {
    auto& obj = scene.create("Engine");
    auto& hum = obj.add<engine::AudioSource>("engine", true, false);
    EXPECT_FALSE(hum.isPlaying());
    hum.play();
    // A second play() restarts the source on a single voice instead of stacking another one.
    hum.play();
    EXPECT_EQ(audio.activeVoices(), 1);
    // Throttle has an upper limit of 1, so 3 is stored as 1.
    hum.setThrottle(3.f);
    EXPECT_EQ(hum.throttle(), 1.f);
    scene.destroy(obj);
    // The voice count is read after a frame, which gives the destruction time to take effect.
    frames(1);
    EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(SilentAudio, VolumesAreClampedAndUnknownClipsLogged) {
    audio.setVolume(1.7f);
    EXPECT_EQ(audio.volume(), 1.f);
    audio.setVolume(-1.f);
    EXPECT_EQ(audio.volume(), 0.f);
    // A source may be made with an unknown clip and still keeps its volume; play() then leaves it
    // stopped.
    auto& s = scene.create("Bad").add<engine::AudioSource>("trumpet", false, false);
    s.setVolume(0.25f);
    EXPECT_EQ(s.volume(), 0.25f);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(e.log().contains("no clip named \"trumpet\""));
}

TEST(AudioWithoutService, SourcesKeepTheirState) {
    engine::Engine e{engine::Engine::Config{}};
    auto& s = e.scenes().active().create("S").add<engine::AudioSource>("horn", true, false);
    // No audio service was added to this engine, so isPlaying() has to come from the source
    // itself.
    s.play();
    EXPECT_TRUE(s.isPlaying());
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
