/*
 * Checks the generated sound clips as raw samples, with no mixer involved: their loudness,
 * repeatability, looping and WAV form. The clips are built twice and compared exactly, so any
 * source of randomness in them has to give the same values on each run.
 */
#include "engine/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(ClipSynth, ClipsAreAudibleUnclippedAndRepeatable) {
    const auto a = engine::ClipSynth::all();
    const auto b = engine::ClipSynth::all();
    std::vector<std::string> names;
    for (const auto& clip : a) names.push_back(std::string(clip->name()));
    // The order matters as well as the names, since whole vectors are compared.
    EXPECT_EQ(names, (std::vector<std::string>{"click", "horn", "dollar", "warning", "reverse", "bump",
                                               "engine", "music", "rain"}));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The peak is the largest distance from zero on either side. It must exceed 0.3 to be
        // audible and stay within 1 so that it does not clip.
        float peak = 0.f;
        for (float s : a[i]->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << a[i]->name();
        EXPECT_LE(peak, 1.f) << a[i]->name();
        EXPECT_EQ(a[i]->samples(), b[i]->samples()) << a[i]->name();
    }
}

TEST(ClipSynth, LoopsHaveNoSeam) {
    for (auto clip : {engine::ClipSynth::engine(), engine::ClipSynth::music(), engine::ClipSynth::reverse(),
                      engine::ClipSynth::rain()}) {
        const auto& s = clip.samples();
        // The jump from the last sample back to the first is no larger than a usual step.
        float maxStep = 0.f;
        for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        // The small tolerance covers float rounding. front() and back() also need the clip to hold
        // at least one sample.
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep + 1e-6f) << clip.name();
    }
}

TEST(SoundClip, WavHeaderMatchesTheSamples) {
    const engine::SoundClip clip = engine::ClipSynth::click();
    const auto wav = clip.toWav();
    // A 44-byte header is followed by two bytes per sample, so 100 samples would give 244 bytes.
    ASSERT_EQ(wav.size(), 44 + clip.samples().size() * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
    std::uint32_t rate = 0;
    // Copying the four bytes at offset 24 avoids a misaligned read. The comparison relies on a
    // little-endian machine, as WAV stores the rate in that order.
    std::memcpy(&rate, wav.data() + 24, 4);
    EXPECT_EQ(rate, 44100u);
}

}  // namespace
