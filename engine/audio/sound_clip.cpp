/*
 * Serialises the samples into a complete in-memory WAV image, a 44-byte header followed by the
 * sample data, writing numbers low byte first by shifts so that the host's byte order doesn't
 * matter.
 */
#include "engine/audio/sound_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void tag(std::vector<std::uint8_t>& out, const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
}
}  // namespace

// After releaseSamples() the result is a bare header with a data size of 0.
std::vector<std::uint8_t> SoundClip::toWav() const {
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // The RIFF size excludes its own 8 bytes of tag and size: 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    tag(out, "data");
    put32(out, dataBytes);
    for (float s : samples_) {
        // Without the clamp a sample beyond 1 would wrap in the narrowing; 0.5 becomes 16384.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

}  // namespace engine
