// The fare shown as it is paid, in the real driving scene.
#include "game/drive/fare_popup.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/mission/hood_script.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(FarePopup, AFareRisesIntoTheEarningsBoxWhichShowsItAtOnce) {
    testsupport::GameFixture game;
    game.store().set(keys::Level, 2);
    game.store().set(keys::Vehicle, 1);
    scenes::registerAll(game.engine().scenes());
    game.load("Game Play", 3, {});
    game.frames(2);
    FarePopup& popup = *game.scene().findBehaviour<FarePopup>();
    HoodScript& hud = *HoodScript::instance.get();
    engine::Text& label = *popup.label.get();
    EXPECT_FALSE(label.object().activeSelf());

    hud.isPause = true;  // a cut-scene holds the HUD, as alighting does when the fare is paid
    game.store().set(keys::Earning, 150);
    game.frames(1);
    EXPECT_TRUE(popup.rising());
    EXPECT_EQ(label.text(), "+150xp");
    EXPECT_EQ(hud.passengerEarning->text(), "150xp");
    const auto* rect = label.object().get<engine::RectTransform>();
    const engine::Vec2 early = game.engine().ui().screenRect(*rect).center();
    game.seconds(FarePopup::kSeconds * 0.9f);
    const engine::Vec2 late = game.engine().ui().screenRect(*rect).center();
    // It has risen toward the box, and is nearly there.
    EXPECT_GT(glm::distance(early, popup.target), glm::distance(late, popup.target));
    EXPECT_LT(glm::distance(late, popup.target), 20.f);
    game.seconds(0.3f);
    EXPECT_FALSE(label.object().activeSelf());

    // A second fare adds only its own amount; earnings wiped (a failure) show nothing.
    game.store().set(keys::Earning, 250);
    game.frames(1);
    EXPECT_EQ(label.text(), "+100xp");
    game.seconds(2.f);
    game.store().set(keys::Earning, 0);
    game.frames(1);
    EXPECT_FALSE(popup.rising());
}

}  // namespace
