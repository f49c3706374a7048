#include "game/drive/dashboard_dials.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/vehicle/bus_controller.h"
#include "game/mission/bus_lights.h"
#include "game/mission/game_manager.h"

void DashboardDials::update() {
    GameManager* gm = GameManager::instance.get();
    engine::SceneObject* bus = gm ? gm->Vehicle.get() : nullptr;
    const auto* controller = bus ? bus->get<engine::BusController>() : nullptr;
    if (!controller) return;
    const float v = controller->forwardSpeed();
    const bool wasReversing = reversing_;
    reversing_ = v < -kRollingBack || (controller->lastCommand().throttle < 0.f && v < kAtRest);
    if (auto* t = speedText.get())
        t->setText(std::to_string(static_cast<int>(std::lround(std::fabs(v) * 3.6f))));
    if (auto* t = gearText.get()) t->setText(reversing_ ? "R" : "D");
    if (auto* lamp = reverseLamp.get()) lamp->setActive(reversing_);
    if (auto* b = beeper.get(); b && reversing_ != wasReversing) reversing_ ? b->play() : b->stop();
    const auto* lights = bus->get<BusLights>();
    const double now = engine().time().time;
    if (auto* lamp = leftIndicator.get()) lamp->setActive(lights && lights->indicatorLit(-1, now));
    if (auto* lamp = rightIndicator.get()) lamp->setActive(lights && lights->indicatorLit(1, now));
}
