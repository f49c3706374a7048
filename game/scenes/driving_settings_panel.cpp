/*
 * Builds the driving page of the settings and the button that opens it. One DrivingSettings
 * component on the page receives each row's choices through its setters and keeps what optionRow
 * returns for that row. The page starts hidden; DRIVING and DONE only switch it on and off, so it
 * is built once and reused.
 */
#include "game/scenes/driving_settings_panel.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/menus/driving_settings.h"
#include "game/scenes/option_row.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

using kit::Vec2;
namespace colour = kit::colour;

engine::SceneObject& buildDrivingSettings(engine::Scene& scene, engine::SceneObject& settingsRoot,
                                          engine::SceneObject& card) {
    auto& page = kit::modal(scene, settingsRoot, "DrivingPage");
    auto& settings = page.add<DrivingSettings>();
    // Opaque: the settings card lies right under it.
    auto& box = kit::panel(scene, page, "Card", Vec2(0.f), Vec2(820.f, 660.f),
                           engine::Vec4(0.13f, 0.18f, 0.29f, 1.f), kit::kCentre, true);
    kit::label(scene, box, "Title", "DRIVING", Vec2(0.f, 266.f), Vec2(600.f, 70.f), 48, colour::kGold);
    // The component must exist before the rows, because each row is bound to it. Rows are 85
    // apart: 180, 95, 10, then the caller's at -75, and -160.
    settings.arrows = optionRow(scene, box, "RoadArrows", "ROAD ARROWS", 180.f, {"On", "Off"}, settings,
                                &DrivingSettings::SetArrows);
    settings.steering = optionRow(scene, box, "Steering", "STEERING", 95.f, {"Low", "Normal", "High"},
                                  settings, &DrivingSettings::SetSteering);
    settings.pad = optionRow(scene, box, "Gamepad", "PAD HIDES BUTTONS", 10.f, {"Yes", "No"}, settings,
                             &DrivingSettings::SetPad);
    // The caller adds the traffic row at -75.
    settings.weather = optionRow(scene, box, "Weather", "WEATHER", -160.f, {"On", "Off"}, settings,
                                 &DrivingSettings::SetWeather);
    engine::Ref<engine::SceneObject> self(&page);
    kit::button(scene, box, "DoneButton", "DONE", Vec2(0.f, -255.f), Vec2(260.f, 84.f), colour::kGo, [self] {
        if (engine::SceneObject* p = self.get()) p->setActive(false);
    });
    page.setActive(false);
    // Sits on the settings card, not on the page, so it stays usable while the page is inactive.
    kit::button(
        scene, card, "DrivingButton", "DRIVING \xE2\x96\xB6", Vec2(500.f, 290.f), Vec2(200.f, 70.f),
        colour::kCalm,
        [self] {
            if (engine::SceneObject* p = self.get()) p->setActive(true);
        },
        kit::kCentre, 26);
    return box;
}

}  // namespace scenes
