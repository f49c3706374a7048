#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundClip::kRate;

std::size_t count(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A tiny deterministic noise source (the clips must be the same on every run).
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A sine by rotation: two multiply-adds a sample instead of a call to sin (the music alone
// takes millions of samples, and it is made while the game starts).
struct Oscillator {
    double c = 1.0, s = 0.0, cr, sr;
    explicit Oscillator(double freq)
        : cr(std::cos(2 * kPi * freq / kRate)), sr(std::sin(2 * kPi * freq / kRate)) {}
    double next() {
        const double v = s;
        const double c2 = c * cr - s * sr;
        s = s * cr + c * sr;
        c = c2;
        return v;
    }
};

// Adds a plucked tone (exponential decay) into a looping buffer.
void pluck(std::vector<float>& buf, double start, double freq, double decay, float gain, double length) {
    const std::size_t first = count(start), n = count(length);
    Oscillator f1(freq), f2(2 * freq);
    const double fall = std::exp(-1.0 / (decay * kRate));
    const std::size_t attack = count(0.004);
    double env = 1.0;
    std::size_t at = first % buf.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double a = i < attack ? static_cast<double>(i) / static_cast<double>(attack) : 1.0;
        buf[at] += static_cast<float>(gain * a * env * (f1.next() + 0.25 * f2.next()));
        env *= fall;
        if (++at == buf.size()) at = 0;
    }
}

// Adds a soft sustained tone (slow attack and release) into a looping buffer.
void pad(std::vector<float>& buf, double start, double freq, double length, float gain) {
    const std::size_t first = count(start), n = count(length);
    Oscillator vib(freq * 1.003);
    const double step = freq / kRate;
    double phase = 0.0;
    std::size_t at = first % buf.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(std::min(1.0, t / 0.35), (length - t) / 0.45);
        const double tri = 4.0 * std::abs(phase - 0.5) - 1.0;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        buf[at] += static_cast<float>(gain * std::max(env, 0.0) * (0.6 * tri + 0.4 * vib.next()));
        if (++at == buf.size()) at = 0;
    }
}

void normalize(std::vector<float>& s, float peak) {
    float m = 0.f;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0.f)
        for (float& v : s) v *= peak / m;
}
}  // namespace

SoundClip ClipSynth::click() {
    std::vector<float> s(count(0.045));
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t / 0.008);
        s[i] = static_cast<float>(env * (0.7 * std::sin(2 * kPi * 1800 * t) + 0.3 * noise.next()));
    }
    normalize(s, 0.7f);
    return {"click", std::move(s)};
}

SoundClip ClipSynth::horn() {
    // Two reedy tones a major third apart, like a city bus's dual horn.
    const double length = 0.75;
    std::vector<float> s(count(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min({1.0, t / 0.02, (length - t) / 0.08});
        double v = 0;
        for (double f : {311.0, 392.0})
            for (int h = 1; h <= 6; ++h) v += std::sin(2 * kPi * f * h * t) / (h * 1.3);
        s[i] = static_cast<float>(std::max(env, 0.0) * std::tanh(1.6 * v));
    }
    normalize(s, 0.8f);
    return {"horn", std::move(s)};
}

SoundClip ClipSynth::dollar() {
    // The drawer's clack, then a bright bell.
    std::vector<float> s(count(1.1));
    Noise noise;
    for (std::size_t i = 0; i < count(0.06); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] += static_cast<float>(0.6 * std::exp(-t / 0.012) * noise.next());
    }
    const double bell = 0.07;
    for (std::size_t i = count(bell); i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - bell;
        double v = 0;
        const std::array<std::array<double, 3>, 4> partials{
            {{2093, 1.0, 0.35}, {2637, 0.7, 0.3}, {3136, 0.45, 0.2}, {5274, 0.25, 0.08}}};
        for (const auto& p : partials) v += p[1] * std::exp(-t / p[2]) * std::sin(2 * kPi * p[0] * t);
        s[i] += static_cast<float>(v * std::min(1.0, t / 0.002));
    }
    normalize(s, 0.75f);
    return {"dollar", std::move(s)};
}

SoundClip ClipSynth::warning() {
    const double length = 0.22;
    std::vector<float> s(count(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min({1.0, t / 0.01, (length - t) / 0.03});
        const double sq = std::sin(2 * kPi * 988 * t) + 0.3 * std::sin(2 * kPi * 2964 * t);
        s[i] = static_cast<float>(std::max(env, 0.0) * sq);
    }
    normalize(s, 0.7f);
    return {"warning", std::move(s)};
}

SoundClip ClipSynth::reverse() {
    // Half a second of tone, half a second of silence.
    std::vector<float> s(count(1.0));
    for (std::size_t i = 0; i < count(0.5); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min({1.0, t / 0.01, (0.5 - t) / 0.02});
        s[i] = static_cast<float>(std::max(env, 0.0) * std::sin(2 * kPi * 1175 * t));
    }
    normalize(s, 0.55f);
    return {"reverse", std::move(s)};
}

SoundClip ClipSynth::bump() {
    // A low thud with a short crunch of noise on top.
    const double length = 0.4;
    std::vector<float> s(count(length));
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double thud = std::exp(-t / 0.07) * std::sin(2 * kPi * (70.0 - 40.0 * t) * t);
        const double crunch = 0.35 * std::exp(-t / 0.025) * noise.next();
        s[i] = static_cast<float>(std::min(1.0, t / 0.003) * (thud + crunch));
    }
    normalize(s, 0.85f);
    return {"bump", std::move(s)};
}

float ClipSynth::engineWave(double phase) {
    const double p = phase - std::floor(phase);
    const double saw = 2.0 * p - 1.0;
    const double v = 0.55 * std::sin(2 * kPi * p) + 0.25 * std::sin(4 * kPi * p + 0.7) +
                     0.12 * std::sin(6 * kPi * p + 1.9) + 0.18 * saw * std::abs(saw);
    return static_cast<float>(v * 0.9);
}

SoundClip ClipSynth::engine() {
    // 50 whole cycles in one second: the loop has no seam.
    std::vector<float> s(count(1.0));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.6f * engineWave(50.0 * static_cast<double>(i) / kRate);
    return {"engine", std::move(s)};
}

SoundClip ClipSynth::music() {
    // Eight bars of a bright I-V-vi-IV in C at 104 beats a minute: pad, bass, arpeggio, hats.
    const double beat = 60.0 / 104.0, bar = 4 * beat;
    const int bars = 8;
    std::vector<float> s(count(bars * bar));
    const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}};
    const std::array<int, 8> arpOrder{0, 1, 2, 1, 0, 2, 1, 2};
    Noise noise;
    for (int b = 0; b < bars; ++b) {
        const auto& chord = chords[static_cast<std::size_t>(b % 4)];
        const double t0 = b * bar;
        for (int n : chord) pad(s, t0, midi(n), bar, 0.05f);
        for (int q = 0; q < 4; q += 2) pluck(s, t0 + q * beat, midi(chord[0] - 24), 0.35, 0.22f, beat * 1.8);
        pluck(s, t0 + 3.5 * beat, midi(chord[0] - 12), 0.2, 0.12f, beat);
        for (int e = 0; e < 8; ++e) {
            const int note = chord[static_cast<std::size_t>(arpOrder[static_cast<std::size_t>(e)])] + 12 +
                             (b >= 4 && e == 7 ? 12 : 0);
            pluck(s, t0 + e * beat / 2, midi(note), 0.18, 0.09f, beat);
        }
        for (int e = 1; e < 8; e += 2) {
            const std::size_t first = count(t0 + e * beat / 2);
            for (std::size_t i = 0; i < count(0.04); ++i)
                s[(first + i) % s.size()] += 0.03f * std::exp(-static_cast<float>(i) / 300.f) * noise.next();
        }
    }
    normalize(s, 0.6f);
    return {"music", std::move(s)};
}

SoundClip ClipSynth::rain() {
    // Noise through two one-pole filters: the band between them is the hiss of rain on a road.
    // The drops are short clicks of brighter noise at random moments.
    std::vector<float> buf(count(2.0), 0.f);
    Noise noise;
    float low = 0.f, high = 0.f, drop = 0.f;
    for (float& v : buf) {
        const float n = noise.next();
        low += 0.35f * (n - low);
        high += 0.02f * (low - high);
        if (noise.next() > 0.9994f) drop = 0.6f + 0.4f * noise.next();
        v = 0.55f * (low - high) + drop * n * 0.5f;
        drop *= 0.992f;
    }
    // A seamless loop: the last fifth of a second fades into the first.
    const std::size_t fade = count(0.2);
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        buf[i] = buf[i] * t + buf[buf.size() - fade + i] * (1.f - t);
    }
    buf.resize(buf.size() - fade);
    return SoundClip("rain", std::move(buf));
}

std::vector<std::unique_ptr<SoundClip>> ClipSynth::all() {
    std::vector<std::unique_ptr<SoundClip>> clips;
    for (SoundClip (*make)() : {&click, &horn, &dollar, &warning, &reverse, &bump, &engine, &music, &rain})
        clips.push_back(std::make_unique<SoundClip>(make()));
    return clips;
}

}  // namespace engine
