/*
 * Copies the saved steering sensitivity to the bus's driving input once, at start; with no game
 * manager, bus or input it does nothing.
 */
#include "game/drive/steering_feel.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/vehicle/driving_input.h"
#include "game/mission/game_manager.h"
#include "game/shell/keys.h"

void SteeringFeel::start() {
    GameManager* gm = GameManager::instance.get();
    engine::SceneObject* bus = gm ? gm->Vehicle.get() : nullptr;
    auto* input = bus ? bus->get<engine::DrivingInput>() : nullptr;
    if (!input) return;
    const int percent = std::clamp(engine().store().get(keys::SteeringSensitivity), 50, 150);
    // A stored 200 is held to 150 and becomes a factor of 1.5.
    input->steerSensitivity = static_cast<float>(percent) / 100.f;
}
