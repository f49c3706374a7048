/*
 * Lays out the result screen shown after a level and wires it to a single GameOver component. That
 * component receives pointers to the parts that change with the outcome: three banners, the
 * earnings and time texts, the restart and next buttons, the rating prompt and the loading panel.
 * Buttons call back into it, while the banners and the prompt start hidden. Two small helpers work
 * beside it: one holds the crash banner's words, the other places the card according to the rating
 * prompt.
 */
#include "game/scenes/game_over_scene.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/effects/bubble_fast.h"
#include "game/mission/failure_card.h"
#include "game/mission/game_over.h"
#include "game/scenes/bus_badge.h"
#include "game/scenes/centre_when_alone.h"
#include "game/scenes/cross_promo_widgets.h"
#include "game/scenes/loading_panel.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

using kit::Vec2;
using kit::Vec4;
namespace colour = kit::colour;

namespace {

// The banner at the top of the result card for one outcome; hidden until chosen.
engine::SceneObject& outcomePanel(engine::Scene& scene, engine::SceneObject& card, const char* name,
                                  const char* title, const char* line, Vec4 tint, bool stars) {
    // All banners share this place on the card, so no more than one should be active at a time.
    auto& panel = kit::panel(scene, card, name, Vec2(0.f, 190.f), Vec2(700.f, 150.f), tint);
    // With stars, the title and line move up to free the bottom of the banner. The stars, centred
    // at -54 and 40 high, reach down to -74, just inside the half height of 75.
    kit::label(scene, panel, "Title", title, Vec2(0.f, stars ? 34.f : 22.f), Vec2(660.f, 76.f), 56,
               colour::kText);
    kit::label(scene, panel, "Line", line, Vec2(0.f, stars ? -16.f : -38.f), Vec2(660.f, 40.f), 26,
               colour::kText);
    if (stars)
        kit::label(scene, panel, "Stars", "\xE2\x98\x85 \xE2\x98\x85 \xE2\x98\x85", Vec2(0.f, -54.f),
                   Vec2(300.f, 40.f), 34, colour::kGold);
    panel.setActive(false);
    return panel;
}

}  // namespace

void buildGameOver(engine::Scene& scene) {
    auto& canvas = kit::canvas(scene, "Canvas");
    kit::backdrop(scene, canvas, -190.f, 400.f);

    auto& screen = kit::fill(scene, canvas, "Result");
    // Added before the buttons, which bind to its address. It sits on their ancestor, the Result
    // object, which stays active while the panels below it are hidden.
    auto& result = screen.add<GameOver>();
    auto& card = kit::panel(scene, screen, "Card", Vec2(-150.f, -10.f), Vec2(760.f, 600.f), colour::kCard);

    result.levelComplete = &outcomePanel(scene, card, "LevelComplete", "LEVEL COMPLETE!",
                                         "All passengers delivered on time.", colour::kGo, true);
    result.timeUp = &outcomePanel(scene, card, "TimeUp", "TIME UP!", "The clock ran out before the target.",
                                  colour::kAction, false);
    // The crash panel's words say why; these stand when the reason is not known.
    result.crash = &outcomePanel(scene, card, "Crash", "MISSION FAILED", "Try the level once more.",
                                 colour::kDanger, false);
    auto& why = result.crash->add<FailureCard>();
    // Found by the child names given in outcomePanel. The results are used without a check, so
    // renaming "Title" or "Line" there must be matched here.
    why.title = result.crash->find("Title")->get<engine::Text>();
    why.line = result.crash->find("Line")->get<engine::Text>();

    // Earnings and time left.
    auto& stats = kit::group(scene, card, "Stats", Vec2(0.f, 0.f), Vec2(700.f, 160.f));
    kit::panel(scene, stats, "EarnedBox", Vec2(-170.f, 0.f), Vec2(320.f, 150.f), colour::kCardLight);
    kit::label(scene, stats, "EarnedCaption", "EARNED", Vec2(-170.f, 40.f), Vec2(300.f, 40.f), 26,
               colour::kTextSoft);
    result.totalEarningTxt =
        &kit::label(scene, stats, "Earned", "0xp", Vec2(-170.f, -18.f), Vec2(300.f, 70.f), 52, colour::kGold);
    auto& timeBox =
        kit::panel(scene, stats, "TimeBox", Vec2(170.f, 0.f), Vec2(320.f, 150.f), colour::kCardLight);
    kit::label(scene, timeBox, "TimeCaption", "TIME LEFT", Vec2(0.f, 40.f), Vec2(300.f, 40.f), 26,
               colour::kTextSoft);
    // The number is a child of Stats, while its caption is a child of the box. Hiding the box
    // through timeLeft therefore takes the caption along but not the number, which has to be
    // handled through timeText.
    result.timeText =
        &kit::label(scene, stats, "Time", "0sec", Vec2(170.f, -18.f), Vec2(300.f, 70.f), 52, colour::kText);
    result.timeLeft = &timeBox;

    // Home, restart and next.
    auto& home = kit::button(scene, card, "HomeButton", "HOME", Vec2(-230.f, -190.f), Vec2(210.f, 100.f),
                             colour::kCalm, kit::call(&result, &GameOver::Home), kit::kCentre, 34);
    (void)home;
    auto& restart =
        kit::button(scene, card, "RestartButton", "RESTART", Vec2(0.f, -190.f), Vec2(210.f, 100.f),
                    colour::kAction, kit::call(&result, &GameOver::Restart), kit::kCentre, 34);
    // Switched off from the start, as on the next button, so the effect runs only once other code
    // enables it. GameOver gets both button objects below.
    restart.object().add<BubbleFast>().setEnabled(false);
    auto& next =
        kit::button(scene, card, "NextButton", "NEXT \xE2\x96\xB6", Vec2(230.f, -190.f), Vec2(210.f, 100.f),
                    colour::kGo, kit::call(&result, &GameOver::Next), kit::kCentre, 34);
    next.object().add<BubbleFast>().setEnabled(false);
    result.restart = &restart.object();
    result.nextButton = &next.object();
    // Relies on the button's text child being named "Label"; the pointer lets the caption be
    // changed after the screen is built.
    result.nextCaption = next.object().find("Label")->get<engine::Text>();

    // The rating prompt beside the card.
    auto& rate =
        kit::panel(scene, screen, "RateUsPanel", Vec2(420.f, -10.f), Vec2(340.f, 400.f), colour::kCard);
    kit::busBadge(scene, rate, "Bus", Vec2(0.f, 110.f), 0.8f);
    kit::label(scene, rate, "Line1", "Enjoying the ride?", Vec2(0.f, 20.f), Vec2(320.f, 44.f), 30,
               colour::kText);
    kit::label(scene, rate, "Stars", "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85",
               Vec2(0.f, -30.f), Vec2(320.f, 50.f), 40, colour::kGold);
    kit::button(scene, rate, "RateButton", "RATE US", Vec2(0.f, -120.f), Vec2(260.f, 96.f), colour::kGo,
                kit::call(&result, &GameOver::RateUsFun), kit::kCentre, 34);
    rate.setActive(false);
    result.rateUsPanel = &rate;
    // The card sits left of the rating prompt after a completed level, alone in the middle otherwise.
    auto& layout = card.add<CentreWhenAlone>();
    // At x -150 the 760 wide card spans -530 to 230, which leaves 20 before the prompt's left edge
    // at 250. Centred, it would reach 380 and run under the prompt, so the card must move whenever
    // the prompt is shown.
    layout.beside = &rate;
    layout.besideX = -150.f;

    // The native ad, in the top-right corner above the rating prompt's place.
    addNativeAds(kit::fill(scene, canvas, "CrossPromo"), Vec2(420.f, 270.f));

    result.loadingtoMS = &kit::loadingPanel(scene, canvas, "Loading");
}

}  // namespace scenes
