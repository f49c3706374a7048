/*
 * Starts one routine that waits, then passes the garage's name to the current LoadingManager;
 * without an instance no load starts.
 */
#include "game/shell/splash.h"

#include "game/shell/loading_manager.h"
#include "game/shell/scene_names.h"

void Splash::start() { startRoutine(goToGarage()); }

engine::Routine Splash::goToGarage() {
    co_await engine::realSeconds(kWaitSeconds);  // the time scale may be anything here
    if (LoadingManager* loading = need(LoadingManager::instance, "LoadingManager.instance"))
        loading->LoadLevel(scene_names::VehicleSelection);
}
