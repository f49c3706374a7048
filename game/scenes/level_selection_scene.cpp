/*
 * Builds the level selection screen as a tree of UI objects around one LevelSelection component.
 * That component is created before the widgets, because the button handlers are bound to its
 * address and its fields are filled with pointers to the widgets as they appear. Control then runs
 * from a button press into LevelSelection, which can reach pages, level buttons, arrows, objective
 * text and panels through those pointers. Pages and level buttons are appended in ascending order,
 * so their position in the lists carries their number.
 */
#include "game/scenes/level_selection_scene.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/effects/bubble_fast.h"
#include "game/effects/typing.h"
#include "game/menus/level_selection.h"
#include "game/menus/temporary.h"
#include "game/scenes/bus_badge.h"
#include "game/scenes/icons.h"
#include "game/scenes/level_objectives.h"
#include "game/scenes/loading_panel.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

using kit::Vec2;
using kit::Vec4;
namespace colour = kit::colour;

namespace {

// The product of these two is the number of levels, 4 * 5 = 20, which is also the range
// levelObjective is declared for. Raising either one needs objectives for the added levels, and a
// larger kPerPage also needs a new button spacing.
constexpr int kPages = 4;
constexpr int kPerPage = 5;

// A level button: child 0 the number, child 1 the caption, child 2 the lock marker. A locked
// button is dimmed, and dimming draws everything on it half see-through, the lock too: the number
// and caption wait hidden until the level is unlocked, or they would show through the padlock.
engine::Button& levelButton(engine::Scene& scene, engine::SceneObject& page, LevelSelection& screen,
                            int level, float x) {
    // The order in which the children are created below is what gives them their indices, so a new
    // child belongs after the lock.
    auto& o = kit::group(scene, page, "Level" + std::to_string(level), Vec2(x, -10.f), Vec2(150.f, 180.f));
    auto& face = o.add<engine::Image>();
    face.sprite = engine::Sprite::builtin("rounded");
    face.colour = colour::kCalm;
    auto& button = o.add<engine::Button>();
    button.addListener(kit::call(&screen, &LevelSelection::LoadLevel, level));
    // The handler is bound even while the level is locked, so unlocking has no listener to add;
    // this flag holds presses back until then.
    button.interactable = false;
    kit::label(scene, o, "Number", std::to_string(level), Vec2(0.f, 14.f), Vec2(140.f, 110.f), 72,
               colour::kText)
        .object()
        .setActive(false);
    kit::label(scene, o, "Caption", "LEVEL", Vec2(0.f, -58.f), Vec2(140.f, 40.f), 26, colour::kTextSoft)
        .object()
        .setActive(false);
    // Same size as the button and fully opaque in its own colour, so it covers the whole face. The
    // padlock on it is 70 by 80, the size its picture is painted at, so it is not stretched.
    auto& lock = kit::panel(scene, o, "Lock", Vec2(0.f), Vec2(150.f, 180.f), Vec4(0.08f, 0.14f, 0.26f, 1.f));
    kit::picture(scene, lock, "Padlock", Vec2(0.f, 12.f), Vec2(70.f, 80.f), kit::padlockPicture(),
                 colour::kMuted);
    kit::label(scene, lock, "Caption", "LOCKED", Vec2(0.f, -58.f), Vec2(140.f, 40.f), 24, colour::kTextSoft);
    // Added switched off, so that the effect waits until something enables it.
    o.add<BubbleFast>().setEnabled(false);
    o.add<Temporary>();
    return button;
}

}  // namespace

void buildLevelSelection(engine::Scene& scene) {
    auto& canvas = kit::canvas(scene, "Canvas");
    auto& background = kit::backdrop(scene, canvas, -180.f, 360.f);
    kit::busBadge(scene, background, "Bus", Vec2(530.f, -250.f), 0.7f);

    auto& screen = kit::fill(scene, canvas, "Levels");
    auto& levels = screen.add<LevelSelection>();

    kit::label(scene, screen, "Title", "SELECT LEVEL", Vec2(0.f, -55.f), Vec2(600.f, 80.f), 52, colour::kGold,
               engine::TextAlign::MiddleCenter, Vec2(0.5f, 1.f));
    // The space after the arrow's bytes is needed: a hex escape takes in every hex digit that
    // follows, so the B, A and C of BACK would otherwise become part of it.
    kit::button(scene, screen, "BackButton", "\xE2\x97\x80 BACK", Vec2(0.f), Vec2(200.f, 90.f), colour::kCalm,
                kit::call(&levels, &LevelSelection::BackButton), kit::anchorAt(120.f, 660.f), 30);
    levels.totalCoin = &kit::cashPanel(scene, screen, kit::anchorAt(1120.f, 665.f));
    kit::freeCashButton(scene, screen, kit::call(&levels, &LevelSelection::OnFreeCash),
                        kit::anchorAt(1120.f, 570.f));

    // Pages rest at the centre; page 0 comes in from the left, the others wait on the right.
    for (int p = 0; p < kPages; ++p) {
        // Offsets from the page's anchor at (640, 370), far enough to put an 860 wide page wholly
        // outside a 1280 wide canvas on either side.
        const Vec2 start(p == 0 ? -2000.f : 2000.f, 0.f);
        auto& page = kit::group(scene, screen, "Page" + std::to_string(p + 1), start, Vec2(860.f, 290.f),
                                kit::anchorAt(640.f, 370.f));
        kit::panel(scene, page, "Frame", Vec2(0.f), Vec2(860.f, 290.f), Vec4(0.10f, 0.15f, 0.26f, 0.9f));
        // Level numbers start at 1 and run on across pages: p = 1 gives first = 6 and the heading
        // "STAGE 2", "LEVELS 6-10".
        const int first = p * kPerPage + 1;
        kit::label(scene, page, "Heading",
                   "STAGE " + std::to_string(p + 1) + "  \xC2\xB7  LEVELS " + std::to_string(first) + "-" +
                       std::to_string(first + kPerPage - 1),
                   Vec2(0.f, 115.f), Vec2(820.f, 40.f), 26, colour::kTextSoft);
        // Centres fall at -330, -165, 0, 165 and 330. With buttons 150 wide that leaves gaps of
        // 15, and the outer edges at 405 stay inside the frame's 430. Level n lands at index n - 1
        // of levelsHolder.
        for (int i = 0; i < kPerPage; ++i)
            levels.levelsHolder.push_back(&levelButton(scene, page, levels, first + i, -330.f + 165.f * i));
        levels.chapterNum.push_back(&page);
    }
    // Filled in the same order as levelsHolder, so index n - 1 is level n in both lists.
    for (int level = 1; level <= kPages * kPerPage; ++level)
        levels.perLevelTargets.push_back(levelObjective(level));

    auto& left =
        kit::button(scene, screen, "LeftArrow", "\xE2\x97\x80", Vec2(0.f), Vec2(100.f, 120.f), colour::kCalm,
                    kit::call(&levels, &LevelSelection::LeftFun), kit::anchorAt(60.f, 370.f), 44);
    // The right arrow stays usable, since further pages follow the first.
    left.interactable = false;  // page 0 is the first
    auto& right =
        kit::button(scene, screen, "RightArrow", "\xE2\x96\xB6", Vec2(0.f), Vec2(100.f, 120.f), colour::kCalm,
                    kit::call(&levels, &LevelSelection::RightFun), kit::anchorAt(1220.f, 370.f), 44);
    levels.left = &left;
    levels.right = &right;

    auto& objective = kit::panel(scene, screen, "Objective", Vec2(0.f), Vec2(900.f, 130.f), colour::kCard,
                                 kit::anchorAt(560.f, 105.f));
    kit::label(scene, objective, "Caption", "OBJECTIVE", Vec2(0.f, 40.f), Vec2(860.f, 36.f), 24,
               colour::kGold);
    auto& text = kit::label(scene, objective, "Text", "Choose a level to see its objective.",
                            Vec2(0.f, -14.f), Vec2(860.f, 70.f), 30, colour::kText);
    // The typing effect sits on the same object as the text, and LevelSelection is handed the
    // effect, not the text itself.
    auto& typing = text.object().add<Typing>();
    levels.objectiveText = &typing;

    {
        // Parented to the canvas, not to the "Levels" object, so the offer is a sibling of the
        // whole screen and does not depend on that object's state.
        auto& d = kit::modal(scene, canvas, "FreeCashPanel");
        auto& card =
            kit::panel(scene, d, "Card", Vec2(0.f), Vec2(680.f, 400.f), colour::kCard, kit::kCentre, true);
        // The same header band as the garage's copy of this offer.
        kit::panel(scene, card, "Header", Vec2(0.f, 152.f), Vec2(656.f, 76.f), colour::kCardLight);
        kit::label(scene, card, "Title", "FREE CASH", Vec2(0.f, 152.f), Vec2(600.f, 70.f), 44, colour::kGold);
        kit::label(scene, card, "Line1", "Watch a short video", Vec2(0.f, 70.f), Vec2(600.f, 44.f), 28,
                   colour::kTextSoft);
        kit::label(scene, card, "Line2", "and get 100xp for your next bus!", Vec2(0.f, 26.f),
                   Vec2(600.f, 44.f), 28, colour::kTextSoft);
        kit::button(scene, card, "NoThanksButton", "NO THANKS", Vec2(-150.f, -110.f), Vec2(260.f, 96.f),
                    colour::kMuted, kit::call(&levels, &LevelSelection::OnFreeCashNoThanks));
        kit::button(scene, card, "WatchButton", "WATCH VIDEO", Vec2(150.f, -110.f), Vec2(260.f, 96.f),
                    colour::kAction, kit::call(&levels, &LevelSelection::OnWatchVideo));
        // Hidden once its contents are built; the pointer kept below is how LevelSelection reaches
        // it.
        d.setActive(false);
        levels.freeCashPanel = &d;
    }
    levels.loadingbacktoVS = &kit::loadingPanel(scene, canvas, "LoadingBack");
    levels.loadingleadtoGP = &kit::loadingPanel(scene, canvas, "LoadingDrive");
}

}  // namespace scenes
