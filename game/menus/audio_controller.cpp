/*
 * Keeps its object alive across scene loads and sets the music volume every frame from the active
 * scene's name.
 */
#include "game/menus/audio_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/shell/scene_names.h"

void AudioController::start() {
    engine().scenes().keepAcrossLoads(object());
    source_ = object().get<engine::AudioSource>();
    if (!source_) reportMissing("AudioSource");
}

void AudioController::update() {
    // start() has already reported the missing source, so this stays quiet.
    if (!source_) return;
    const bool driving = engine().scenes().active().name() == scene_names::GamePlay;
    source_->setVolume(driving ? kDrivingVolume : kMenuVolume);
}
