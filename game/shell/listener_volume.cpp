/*
 * Turns the saved sound switch into a listener volume; without an audio service it logs a warning
 * and returns before reading the store.
 */
#include "game/shell/listener_volume.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/shell/keys.h"

namespace shell {

void applySoundToListener(engine::Engine& engine) {
    engine::Audio* audio = engine.services().audio;
    if (!audio) {
        engine.log().warning("No audio service: listener volume left alone");
        return;
    }
    const int sound = engine.store().get(keys::Sound);
    if (sound == 0) audio->setVolume(1.f);
    if (sound == 1) audio->setVolume(0.f);
}

}  // namespace shell
