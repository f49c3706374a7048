#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A mono clip of samples in -1..1.
class SoundClip {
public:
    static constexpr int kRate = 44100;

    SoundClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)),
          samples_(std::move(samples)),
          seconds_(static_cast<float>(samples_.size()) / kRate) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    float seconds() const { return seconds_; }
    // Frees the samples once the mixer holds its own copy; the length stays known.
    void releaseSamples() { std::vector<float>().swap(samples_); }
    // The clip as a 16-bit mono WAV file in memory (what the mixer loads and converts).
    std::vector<std::uint8_t> toWav() const;

private:
    std::string name_;
    std::vector<float> samples_;
    float seconds_;
};

}  // namespace engine
