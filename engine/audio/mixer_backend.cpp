/*
 * Plays clips on SDL_mixer channels, with the channel number as the caller's handle. open()
 * prepares the device and the hums, load() fills the chunk table, and play() reserves a channel
 * that stays taken until stop(). While a hum plays, its throttle crosses threads: setThrottle()
 * stores it and humEffect() reads it on the mixer's thread.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/clip_synth.h"
#include "engine/audio/sound_clip.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

struct Hum {
    std::atomic<float> throttle{0.f};
    // Touched on the mixer's thread only.
    double phase = 0.0;
    float smoothed = 0.f;
    int rate = 44100;
    int outChannels = 2;
};

// Replaces the channel's samples with the live hum (the chunk under it is only a carrier).
void humEffect(int, void* stream, int len, void* udata) {
    auto* hum = static_cast<Hum*>(udata);
    auto* out = static_cast<std::int16_t*>(stream);
    // len is in bytes: 4096 bytes of 16-bit stereo make 1024 frames.
    const int frames = len / static_cast<int>(sizeof(std::int16_t)) / hum->outChannels;
    const float target = hum->throttle.load(std::memory_order_relaxed);
    for (int f = 0; f < frames; ++f) {
        // Closes 0.0004 of the remaining gap each frame, a time constant of 2500 frames or about
        // 57 ms at 44100 Hz, so a jump in throttle glides. A smoothed value of 0.5 gives 84 cycles
        // a second and a gain of 0.525.
        hum->smoothed += (target - hum->smoothed) * 0.0004f;
        const double freq = 38.0 + 92.0 * hum->smoothed;
        hum->phase += freq / hum->rate;
        // engineWave() uses only the fraction of the phase, so whole cycles can be dropped unheard
        // before the number grows too large to stay precise.
        if (hum->phase > 1e6) hum->phase -= std::floor(hum->phase);
        const float gain = 0.30f + 0.45f * hum->smoothed;
        const auto v = static_cast<std::int16_t>(
            std::clamp(ClipSynth::engineWave(hum->phase) * gain, -1.f, 1.f) * 32000.f);
        for (int c = 0; c < hum->outChannels; ++c) out[f * hum->outChannels + c] = v;
    }
}

// SDL_mixer's full volume is 128, so 0.5 becomes 64.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

// The hums must not move while an effect is registered, since SDL_mixer holds a pointer to one. A
// channel in ours stays reserved even after its samples run out.
struct MixerBackend::State {
    std::vector<Mix_Chunk*> chunks;
    std::array<Hum, kChannels> hums;
    std::array<bool, kChannels> ours{};
    bool format16 = true;
};

MixerBackend::MixerBackend() : state_(std::make_unique<State>()) {}

std::unique_ptr<MixerBackend> MixerBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Not quit: quitting waits up to a tenth of a second for SDL's device watcher to
        // wake, at start-up. The watcher idles until the program ends.
        error = Mix_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerBackend> b(new MixerBackend());
    // The device may open with another rate or channel count than requested, and the hum has to be
    // generated for the real ones.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    b->state_->format16 = format == AUDIO_S16SYS;
    for (Hum& h : b->state_->hums) {
        h.rate = rate > 0 ? rate : 44100;
        h.outChannels = channels > 0 ? channels : 2;
    }
    Mix_AllocateChannels(kChannels);
    return b;
}

MixerBackend::~MixerBackend() {
    // Playback stops first, so the mixer's thread no longer reads the chunks when they are freed.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : state_->chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::load(const SoundClip& clip) {
    const std::vector<std::uint8_t> wav = clip.toWav();
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // A clip that fails to load still takes a null entry; without it every later index would name
    // the wrong sound.
    state_->chunks.push_back(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
}

int MixerBackend::play(std::size_t clip, bool loop, float volume, bool engineHum) {
    if (clip >= state_->chunks.size() || !state_->chunks[clip]) return -1;
    // A channel none of our voices holds and the mixer has finished with.
    int channel = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c)
        if (!state_->ours[static_cast<std::size_t>(c)] && !Mix_Playing(c)) channel = c;
    if (channel < 0) return -1;
    Mix_UnregisterAllEffects(channel);
    // humEffect() writes 16-bit samples, so in any other format the plain chunk is heard instead.
    if (engineHum && state_->format16) {
        Hum& h = state_->hums[static_cast<std::size_t>(channel)];
        h.phase = 0.0;
        h.smoothed = h.throttle.load();
        Mix_RegisterEffect(channel, humEffect, nullptr, &h);
    }
    Mix_Volume(channel, mixVolume(volume));
    // The channel is marked as ours only after a successful start, so a failure leaves it free for
    // the next voice.
    if (Mix_PlayChannel(channel, state_->chunks[clip], loop ? -1 : 0) < 0) return -1;
    state_->ours[static_cast<std::size_t>(channel)] = true;
    return channel;
}

void MixerBackend::stop(int channel) {
    // SDL_mixer takes channel -1 to mean all channels; without this check, stopping an unheard
    // voice would halt every sound.
    if (channel < 0 || channel >= kChannels) return;
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
    state_->ours[static_cast<std::size_t>(channel)] = false;
}

void MixerBackend::setVolume(int channel, float volume) {
    // Here too -1 must not get through, or one unheard voice would set the volume of all channels.
    if (channel >= 0 && channel < kChannels) Mix_Volume(channel, mixVolume(volume));
}

void MixerBackend::setThrottle(int channel, float throttle) {
    if (channel >= 0 && channel < kChannels)
        state_->hums[static_cast<std::size_t>(channel)].throttle.store(std::clamp(throttle, 0.f, 1.f));
}

}  // namespace engine
