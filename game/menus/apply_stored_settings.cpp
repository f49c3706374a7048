/*
 * Reads the saved choices from the store and hands them to the engine in one pass at start.
 */
#include "game/menus/apply_stored_settings.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/vehicle/driving_controls.h"
#include "game/menus/display_settings.h"
#include "game/shell/keys.h"

void ApplyStoredSettings::start() {
    engine::Store& store = engine().store();
    applyStoredGraphicsLevel(engine());
    applyDisplaySettings(engine());
    engine::DrivingControls::setTypeIndex(store.get(keys::Controls));
    // 0 turns the music object on and 1 turns it off; other values leave it as the scene has it.
    const int music = store.get(keys::Music);
    if (music == 0 || music == 1)
        if (engine::SceneObject* o = need(musicObject, "musicObject")) o->setActive(music == 0);
}
