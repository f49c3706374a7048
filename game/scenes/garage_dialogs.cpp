/*
 * Builds the garage's pop-ups and settings panel as object trees under the canvas, placing each by
 * fixed offsets from its parent's centre. The pop-up buttons call straight into the garage object,
 * while the settings rows call two components added to the panel's root, one for game settings and
 * one for language, text size and colours. As it builds, the code hands those components and the
 * garage pointers to the widgets they work with, so a widget that is moved or renamed must still
 * be stored in the same field. The panels start inactive, and showing them is left to the garage.
 */
#include "game/scenes/garage_dialogs.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/quality.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/menus/accessibility_settings.h"
#include "game/menus/car_change.h"
#include "game/menus/game_settings_manager.h"
#include "game/scenes/driving_settings_panel.h"
#include "game/scenes/option_row.h"
#include "game/scenes/slider_fill.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

using kit::Vec2;
using kit::Vec4;
namespace colour = kit::colour;

namespace {

// A modal dialog: dimmer, centred card, title and message lines.
engine::SceneObject& dialog(engine::Scene& scene, engine::SceneObject& canvas, const std::string& name,
                            const char* title, std::initializer_list<const char*> lines, Vec2 size,
                            Vec4 titleColour = colour::kGold) {
    // The dimmer root is what callers get back and store, so switching that one object shows or
    // hides the dimmer and the card together.
    auto& root = kit::modal(scene, canvas, name);
    auto& card = kit::panel(scene, root, "Card", Vec2(0.f), size, colour::kCard, kit::kCentre, true);
    // Offsets run from the card's centre, so size.y * 0.5 is its top edge. On a 380-high card the
    // header sits at 190 - 48 = 142 and covers 104 to 180, leaving 10 free above it.
    kit::panel(scene, card, "Header", Vec2(0.f, size.y * 0.5f - 48.f), Vec2(size.x - 24.f, 76.f),
               colour::kCardLight);
    kit::label(scene, card, "Title", title, Vec2(0.f, size.y * 0.5f - 48.f), Vec2(size.x - 40.f, 70.f), 44,
               titleColour);
    // The first line's centre is 130 below the top edge: y = 60 on a 380-high card, and the second
    // line then lands at 16. The height is not adjusted to the number of lines, so a longer
    // message needs a taller size from the caller to stay clear of the buttons.
    float y = size.y * 0.5f - 130.f;
    int n = 0;
    for (const char* line : lines) {
        // The counter goes up before it is used, so the objects are named Line1, Line2 and so on.
        kit::label(scene, card, "Line" + std::to_string(++n), line, Vec2(0.f, y), Vec2(size.x - 60.f, 44.f),
                   28, colour::kTextSoft);
        // The step equals the label height of 44, so lines touch but do not overlap.
        y -= 44.f;
    }
    root.setActive(false);
    return root;
}

// Takes only a root made by dialog(), which gives it a child named "Card"; the result of find is
// dereferenced without a null check, so that name must match in both places.
engine::SceneObject& cardOf(engine::SceneObject& dialogRoot) { return *dialogRoot.find("Card"); }

}  // namespace

// The buttons are bound to the address of `garage`, so it must live as long as they can be
// pressed.
void buildGarageDialogs(engine::Scene& scene, engine::SceneObject& canvas, CarChange& garage) {
    {
        auto& d = dialog(scene, canvas, "ExitPanel", "LEAVE THE GAME?",
                         {"Your buses and cash stay safe.", "See you back on the road!"}, Vec2(640.f, 380.f));
        auto& card = cardOf(d);
        // The pair mirrors around the centre: 220 wide at -140 and 140 covers -250 to -30 and 30
        // to 250, a gap of 60. Wider buttons need larger offsets, as in the dialogs below.
        kit::button(scene, card, "NoButton", "NO", Vec2(-140.f, -120.f), Vec2(220.f, 96.f), colour::kMuted,
                    kit::call(&garage, &CarChange::NOExit));
        kit::button(scene, card, "YesButton", "YES", Vec2(140.f, -120.f), Vec2(220.f, 96.f), colour::kDanger,
                    kit::call(&garage, &CarChange::YesExit));
        garage.ExitPanel = &d;
    }
    {
        auto& d = dialog(scene, canvas, "PrivacyPolicyPanel", "PRIVACY POLICY",
                         {"We use a few device details to show ads", "and to make the game better.",
                          "Read how we handle your data at any time."},
                         Vec2(780.f, 440.f));
        auto& card = cardOf(d);
        kit::button(scene, card, "ReadButton", "READ POLICY", Vec2(-170.f, -140.f), Vec2(300.f, 96.f),
                    colour::kCalm, kit::call(&garage, &CarChange::OnPrivacyPolicyON));
        kit::button(scene, card, "AcceptButton", "ACCEPT", Vec2(170.f, -140.f), Vec2(300.f, 96.f),
                    colour::kGo, kit::call(&garage, &CarChange::OnPrivacyPolicyOFF));
        garage.PrivacyPolicyPanel = &d;
    }
    {
        auto& d = dialog(scene, canvas, "FreeCashPanel", "FREE CASH",
                         {"Watch a short video", "and get 100xp for your next bus!"}, Vec2(680.f, 400.f));
        auto& card = cardOf(d);
        kit::button(scene, card, "NoThanksButton", "NO THANKS", Vec2(-150.f, -125.f), Vec2(260.f, 96.f),
                    colour::kMuted, kit::call(&garage, &CarChange::OnFreeCashOFF));
        kit::button(scene, card, "WatchButton", "WATCH VIDEO", Vec2(150.f, -125.f), Vec2(260.f, 96.f),
                    colour::kAction, kit::call(&garage, &CarChange::OnWatchVideo));
        garage.FreeCashPanel = &d;
    }
    {
        // Not modal: the player may keep browsing while it shows.
        auto& card = kit::panel(scene, canvas, "InsufficientCash", Vec2(-190.f, -60.f), Vec2(620.f, 300.f),
                                colour::kCard, kit::kCentre, true);
        kit::label(scene, card, "Title", "NOT ENOUGH CASH", Vec2(0.f, 98.f), Vec2(580.f, 60.f), 40,
                   colour::kDanger);
        kit::label(scene, card, "Line1", "Finish levels or watch a video", Vec2(0.f, 38.f), Vec2(580.f, 40.f),
                   28, colour::kTextSoft);
        kit::label(scene, card, "Line2", "to earn more cash.", Vec2(0.f, 0.f), Vec2(580.f, 40.f), 28,
                   colour::kTextSoft);
        kit::button(scene, card, "OkButton", "OK", Vec2(0.f, -88.f), Vec2(220.f, 90.f), colour::kGo,
                    kit::call(&garage, &CarChange::OKFun));
        // This card does not come from dialog(), which hides its own root, so it has to be hidden
        // here.
        card.setActive(false);
        // With no dimmer around it, the card itself is the object to switch.
        garage.insuficientCash = &card;
    }
}

namespace {

// The card's two columns: the game's own settings, then language and text size.
constexpr float kLeftColumn = -250.f;
// The card is 1240 wide, so its half is 620. Rows 700 wide at -250 cover -600 to 100, and rows 420
// wide at 370 cover 160 to 580, which keeps the columns 60 apart.
constexpr float kRightColumn = 370.f;

// A caption over arrows around a value; returns the value's text.
engine::Text& arrowRow(engine::Scene& scene, engine::SceneObject& card, const char* rowName,
                       const char* caption, float y, AccessibilitySettings& settings,
                       void (AccessibilitySettings::*previous)(), void (AccessibilitySettings::*next)()) {
    auto& row = kit::group(scene, card, rowName, Vec2(kRightColumn, y), Vec2(420.f, 150.f));
    kit::label(scene, row, "Caption", caption, Vec2(0.f, 40.f), Vec2(400.f, 50.f), 30, colour::kTextSoft);
    // The arrows cover 112 to 208 on either side and the value's 210-wide box ends at 105, so a
    // wider value box would run under them.
    kit::button(scene, row, "Previous", "\xE2\x97\x80", Vec2(-160.f, -30.f), Vec2(96.f, 80.f), colour::kCalm,
                kit::call(&settings, previous), kit::kCentre, 34);
    kit::button(scene, row, "Next", "\xE2\x96\xB6", Vec2(160.f, -30.f), Vec2(96.f, 80.f), colour::kCalm,
                kit::call(&settings, next), kit::kCentre, 34);
    // The text starts empty; the caller must store the returned reference for the settings
    // component to fill it.
    return kit::label(scene, row, "Value", "", Vec2(0.f, -30.f), Vec2(210.f, 70.f), 32, colour::kText);
}

// The render scale slider (a track with a fill and the value over it) and the frame cap.
void displayRow(engine::Scene& scene, engine::SceneObject& card, float y, GameSettingsManager& settings) {
    auto& row = kit::group(scene, card, "Display", Vec2(kLeftColumn, y), Vec2(700.f, 90.f));
    kit::label(scene, row, "Caption", "DISPLAY", Vec2(-250.f, 0.f), Vec2(200.f, 60.f), 30, colour::kTextSoft,
               engine::TextAlign::MiddleLeft);
    auto& scale = kit::group(scene, row, "RenderScale", Vec2(-20.f, 0.f), Vec2(240.f, 64.f));
    auto& slider = scale.add<engine::Slider>();
    slider.minValue = 50.f;
    slider.maxValue = 100.f;
    // The start value agrees with the "100 %" text below. It is set without notifying and before
    // the listener is added, so building the panel does not call SetRenderScale.
    slider.setValueWithoutNotify(100.f);
    // The lambda holds a reference to the settings component, which sits on the panel's root above
    // this slider.
    slider.onValueChanged.push_back([&settings](float v) { settings.SetRenderScale(v); });
    auto& track = kit::image(scene, scale, "Track", Vec2(0.f), Vec2(240.f, 64.f), colour::kCardLight);
    // Smaller than the track by 12 each way, so a rim of 6 shows all round.
    auto& fill = kit::image(scene, scale, "Fill", Vec2(0.f), Vec2(228.f, 52.f), colour::kCalm);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    auto& fillDriver = scale.add<SliderFill>();
    fillDriver.slider = &slider;
    fillDriver.fill = &fill;
    settings.renderScaleSlider = &slider;
    auto& value = kit::label(scene, scale, "Value", "100 %", Vec2(0.f), Vec2(220.f, 60.f), 26);
    settings.renderScaleText = &value;
    // The slider's own object takes the finger, wherever on it.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(&track), static_cast<engine::Graphic*>(&fill),
                               static_cast<engine::Graphic*>(&value)})
        g->raycastTarget = false;
    // Buttons 100 wide at 170 and 280 leave 10 between them and stay inside the row's half width
    // of 350.
    float x = 170.f;
    // One number serves twice: it is the argument SetFrameCap receives and the marker's index in
    // frameCaps. 30 fps is 0 and 60 fps is 1, so the captions and the pushes must keep the same
    // order.
    int option = 0;
    for (const char* caption : {"30 fps", "60 fps"}) {
        auto& b =
            kit::button(scene, row, option == 0 ? "Cap30" : "Cap60", caption, Vec2(x, 0.f), Vec2(100.f, 80.f),
                        colour::kCardLight, kit::call(&settings, &GameSettingsManager::SetFrameCap, option),
                        kit::kCentre, 22);
        auto& marker =
            kit::image(scene, b.object(), "Selected", Vec2(0.f, -32.f), Vec2(72.f, 8.f), colour::kSelected);
        // Both markers start hidden, so neither cap looks chosen until the settings component
        // shows one.
        marker.object().setActive(false);
        settings.frameCaps.push_back(&marker.object());
        x += 110.f;
        ++option;
    }
}

}  // namespace

void buildSettingsPanel(engine::Scene& scene, engine::SceneObject& canvas, CarChange& garage) {
    auto& root = kit::modal(scene, canvas, "SettingsPanel");
    auto& settings = root.add<GameSettingsManager>();

    // Both slide in from off screen when the panel opens; the arrow lies over the card's corner.
    auto& card = kit::panel(scene, root, "Card", Vec2(0.f, -900.f), Vec2(1240.f, 700.f), colour::kCard,
                            kit::kCentre, true);
    // A child of the root, not of the card, so it keeps its own anchor and can slide separately.
    auto& arrow =
        kit::button(scene, root, "Arrow", "BACK", Vec2(-2000.f, 0.f), Vec2(180.f, 96.f), colour::kCalm,
                    kit::call(&garage, &CarChange::OnSettingOFF), kit::anchorAt(100.f, 650.f));
    kit::label(scene, card, "Title", "SETTINGS", Vec2(0.f, 290.f), Vec2(600.f, 70.f), 48, colour::kGold);

    // Graphics: arrows around the level's name.
    auto& gfx = kit::group(scene, card, "Graphics", Vec2(kLeftColumn, 200.f), Vec2(700.f, 90.f));
    kit::label(scene, gfx, "Caption", "GRAPHICS", Vec2(-250.f, 0.f), Vec2(200.f, 60.f), 30, colour::kTextSoft,
               engine::TextAlign::MiddleLeft);
    kit::button(scene, gfx, "GfxLeft", "\xE2\x97\x80", Vec2(-40.f, 0.f), Vec2(96.f, 80.f), colour::kCalm,
                kit::call(&settings, &GameSettingsManager::SetGfxLeft), kit::kCentre, 34);
    kit::button(scene, gfx, "GfxRight", "\xE2\x96\xB6", Vec2(300.f, 0.f), Vec2(96.f, 80.f), colour::kCalm,
                kit::call(&settings, &GameSettingsManager::SetGfxRight), kit::kCentre, 34);
    // The names lie on top of each other between the arrows, all hidden, so only one should be
    // active at a time. GFX follows the order of kLevels, so an index into one fits the other.
    for (const auto& level : engine::QualitySettings::kLevels) {
        auto& name = kit::label(scene, gfx, std::string(level.name), level.name, Vec2(130.f, 0.f),
                                Vec2(240.f, 70.f), 32, colour::kText);
        name.object().setActive(false);
        settings.GFX.push_back(&name.object());
    }

    settings.controls = optionRow(scene, card, "Controls", "CONTROLS", 110.f, {"Buttons", "Wheel", "Tilt"},
                                  settings, &GameSettingsManager::SetControls, kLeftColumn);
    settings.sounds = optionRow(scene, card, "Sound", "SOUND", 20.f, {"On", "Off"}, settings,
                                &GameSettingsManager::SetSound, kLeftColumn);
    settings.music = optionRow(scene, card, "Music", "MUSIC", -70.f, {"On", "Off"}, settings,
                               &GameSettingsManager::SetMusic, kLeftColumn);
    // Rows in this column are 90 apart, from 200 down to -160. This one ends at -205 and the
    // Cancel and OK buttons begin at -227, which leaves no room for another row.
    displayRow(scene, card, -160.f, settings);

    // The card is full: the city's traffic goes on the driving page, still kept and put back by
    // this card's Cancel.
    engine::SceneObject& driving = buildDrivingSettings(scene, root, card);
    settings.traffic = optionRow(scene, driving, "Traffic", "TRAFFIC", -75.f, {"Off", "Light", "Normal"},
                                 settings, &GameSettingsManager::SetTraffic);

    // A second component on the same root, with its own state and its own CancelSettings.
    auto& language = root.add<AccessibilitySettings>();
    auto& languageName =
        arrowRow(scene, card, "Language", "LANGUAGE", 170.f, language,
                 &AccessibilitySettings::PreviousLanguage, &AccessibilitySettings::NextLanguage);
    languageName.localized = false;  // each language's name in itself
    language.languageName = &languageName;
    language.textSizeValue =
        &arrowRow(scene, card, "TextSize", "TEXT SIZE", 20.f, language, &AccessibilitySettings::SmallerText,
                  &AccessibilitySettings::LargerText);
    language.paletteMarkers =
        optionRow(scene, card, "HudColours", "HUD COLOURS", -150.f, {"Standard", "Colour-safe"}, language,
                  &AccessibilitySettings::SetHudPalette, kRightColumn, true);

    // Each component undoes only its own changes, so Cancel has to call both. The two callbacks
    // are captured by value because they are temporaries of this function.
    kit::button(scene, card, "CancelButton", "CANCEL", Vec2(-150.f, -275.f), Vec2(260.f, 96.f),
                colour::kMuted,
                [s = kit::call(&settings, &GameSettingsManager::CancelSettings),
                 l = kit::call(&language, &AccessibilitySettings::CancelSettings)] {
                    s();
                    l();
                });
    // Bound to the same method as the BACK arrow, so leaving by either one does not run the
    // CancelSettings calls.
    kit::button(scene, card, "OkButton", "OK", Vec2(150.f, -275.f), Vec2(260.f, 96.f), colour::kGo,
                kit::call(&garage, &CarChange::OnSettingOFF));

    // The garage's button sound, and the music object that lives across scenes.
    auto& click = scene.create("ClickSound");
    // The source's object is created outside the panel, so hiding the panel does not deactivate
    // it.
    settings.soundAudioSource = &click.add<engine::AudioSource>("click", false, false);
    // The music is looked up and not created: if no such object exists yet, musicAudioSource is
    // left as it was.
    if (engine::SceneObject* music = scene.engine().scenes().persistent().find("Music"))
        settings.musicAudioSource = music->get<engine::AudioSource>();

    // One switch on the root hides the card and the arrow with it, while both keep their
    // off-screen start places.
    root.setActive(false);
    // The garage needs all three: the root to switch the panel, and the arrow and card as the two
    // parts that slide.
    garage.settingPanel = &root;
    garage.arrow = &arrow.object();
    garage.stngPanel = &card;
}

}  // namespace scenes
