/*
 * Copies the stored display choices into the engine's quality settings, checking each value on its
 * own so that a bad one skips only its own setting.
 */
#include "game/menus/display_settings.h"

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/shell/keys.h"

void applyStoredGraphicsLevel(engine::Engine& engine) {
    const int graphics = engine.store().get(keys::Graphics);
    if (graphics >= 0 && graphics <= 2) engine.quality().setLevel(graphics);
}

void applyDisplaySettings(engine::Engine& engine) {
    const engine::Store& store = engine.store();
    const int scale = store.get(keys::RenderScale);
    // A stored 75 becomes a render scale of 0.75.
    if (scale >= 50 && scale <= 100) engine.quality().setRenderScale(static_cast<float>(scale) / 100.f);
    const int cap = store.get(keys::FrameCap);
    if (cap == 30 || cap == 60) engine.quality().setFrameCap(cap);
}
