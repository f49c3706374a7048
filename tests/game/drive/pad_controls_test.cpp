// The pad hiding the touch controls, and the chosen steering sensitivity, in the driving scene.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/vehicle/driving_input.h"
#include "game/drive/pad_controls_hider.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

struct PadControls : ::testing::Test {
    testsupport::GameFixture game;
    void start() {
        game.store().set(keys::Level, 2);
        game.store().set(keys::Vehicle, 1);
        scenes::registerAll(game.engine().scenes());
        game.load("Game Play", 3, {});
        game.frames(2);
    }
    // What the player sees of the controls: every group on them.
    float shownAlpha() {
        float a = 1.f;
        for (auto* g : HoodScript::instance->controls->getAll<engine::CanvasGroup>()) a *= g->alpha;
        return a;
    }
    void touch() {
        engine::PointerEvent e;
        e.position = {640.f, 500.f};
        e.action = engine::PointerEvent::Action::Down;
        game.engine().input().injectPointer(e);
        e.action = engine::PointerEvent::Action::Up;
        game.engine().input().injectPointer(e);
        game.frames(1);
    }
};

TEST_F(PadControls, APadInUseHidesTheControlsUntilATouch) {
    start();
    EXPECT_EQ(shownAlpha(), 1.f);
    game.engine().input().setGamepad(0.f, 0.7f, 0.f);
    game.frames(1);
    EXPECT_EQ(shownAlpha(), 0.f);
    // The mission's own group is left alone: its hiding and showing still work as before.
    EXPECT_EQ(HoodScript::instance->controls->get<engine::CanvasGroup>()->alpha, 1.f);
    game.engine().input().setGamepad(0.f, 0.f, 0.f);  // the pad let go: still the pad's turn
    game.frames(10);
    EXPECT_EQ(shownAlpha(), 0.f);
    touch();
    EXPECT_EQ(shownAlpha(), 1.f);
}

TEST_F(PadControls, TheSettingOffKeepsTheControls) {
    game.store().set(keys::PadHidesControls, 0);
    start();
    game.engine().input().setGamepad(0.5f, 0.f, 0.f);
    game.frames(1);
    EXPECT_EQ(shownAlpha(), 1.f);
}

TEST_F(PadControls, TheBusSteersWithTheChosenSensitivity) {
    for (const auto& [stored, expected] : {std::pair{130, 1.3f}, std::pair{70, 0.7f}, std::pair{400, 1.5f}}) {
        SCOPED_TRACE(stored);
        game.store().set(keys::SteeringSensitivity, stored);
        start();
        EXPECT_FLOAT_EQ(GameManager::instance->Vehicle->get<engine::DrivingInput>()->steerSensitivity,
                        expected);
    }
}

}  // namespace
