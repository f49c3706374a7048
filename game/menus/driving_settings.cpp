/*
 * Writes each driving choice straight to the store and, every frame, reads the store back to place
 * the markers. The setters touch no marker themselves, so what is shown is what was stored.
 */
#include "game/menus/driving_settings.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/shell/keys.h"

void DrivingSettings::SetArrows(int index) { engine().store().set(keys::RouteChevrons, index == 0 ? 1 : 0); }

void DrivingSettings::SetSteering(int index) {
    if (index < 0 || index > 2) return;
    engine().store().set(keys::SteeringSensitivity, kSensitivities[index]);
}

void DrivingSettings::SetPad(int index) { engine().store().set(keys::PadHidesControls, index == 0 ? 1 : 0); }

void DrivingSettings::SetWeather(int index) {
    if (index == 0 || index == 1) engine().store().set(keys::Weather, index);
}

// Shows one marker and hides the rest; a chosen index outside the list hides them all.
void DrivingSettings::mark(std::vector<engine::Ref<engine::SceneObject>>& markers, int chosen) {
    for (std::size_t i = 0; i < markers.size(); ++i)
        if (auto* m = markers[i].get()) m->setActive(static_cast<int>(i) == chosen);
}

void DrivingSettings::update() {
    const engine::Store& store = engine().store();
    mark(arrows, store.get(keys::RouteChevrons) != 0 ? 0 : 1);
    // The stored percent may be any number (an older or edited store): mark the nearest choice.
    const int percent = store.get(keys::SteeringSensitivity);
    // A stored 110 lies 40, 10 and 20 from the choices, so Normal is marked; on a tie such as 85
    // the strict comparison keeps the lower choice, Low.
    int nearest = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(kSensitivities[i] - percent) < std::abs(kSensitivities[nearest] - percent)) nearest = i;
    mark(steering, nearest);
    mark(pad, store.get(keys::PadHidesControls) != 0 ? 0 : 1);
    mark(weather, store.get(keys::Weather));
}
