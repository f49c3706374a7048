// Every text of every screen, in every language and at the largest text size, fits its box.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_fonts.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/content/level_table.h"
#include "game/scenes/level_objectives.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "game/shell/languages.h"
#include "tests/support/game_fixture.h"

namespace {

// One screen to load and what to put in the store first. The function may be empty, so it is
// tested before it is called.
struct Screen {
    const char* scene;
    std::function<void(testsupport::GameFixture&)> before;
};

// Walks up to the root and puts each parent's name in front, giving a path like
// "Canvas/Objective/Text". The endings of these paths select extra samples below, and the reports
// use them to name the text.
std::string pathOf(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

// One sample text with the box it has to fit. The font size is the one set on the Text, before the
// language settings' percentage is applied.
struct Drawn {
    std::string path, text;
    int fontSize;
    engine::Rect box;
};

// Every Text of the scene, shown or hidden, with the texts it can hold while playing.
std::vector<Drawn> textsOf(testsupport::GameFixture& game) {
    std::vector<Drawn> out;
    auto& ui = game.engine().ui();
    for (const auto& object : game.scene().objects()) {
        auto* text = object->get<engine::Text>();
        auto* rect = object->get<engine::RectTransform>();
        // Texts that are not marked as localized are left out, as are objects without a rectangle.
        if (!text || !rect || !text->localized) continue;
        const engine::Rect box = ui.screenRect(*rect);
        // The text now on the object is the first sample; the rest are recognised by name, by path
        // or by the starting text. Renaming an object or changing a starting text such as "0xp"
        // therefore drops its longer samples without a failure.
        std::vector<std::string> samples{text->text()};
        const std::string path = pathOf(*object);
        if (path.ends_with("Objective/Text"))
            for (int level = 1; level <= content::kLevelCount; ++level)
                samples.push_back(scenes::levelObjective(level));
        if (object->name() == "PassengerTime")
            samples.insert(samples.end(), {"1 sec to Drop", "120 sec to Drop"});
        if (text->text() == " 0:00") samples.insert(samples.end(), {" 45 Sec", " 9:59"});
        if (text->text() == "0xp") samples.push_back("12500xp");
        if (text->text() == "0sec") samples.push_back("187sec");
        if (object->name() == "GameFailed") samples.push_back("You Killed Cop");
        if (object->name() == "Cue")
            samples.insert(samples.end(),
                           {"Turn left", "Turn right", "Move left", "Move right", "Lined up: stop"});
        if (path.ends_with("Gear/Letter")) samples.push_back("R");
        if (object->name() == "FarePopup") samples.push_back("+100xp");
        // Each sample becomes an entry of its own with the same box. Empty texts have nothing to
        // measure and are dropped.
        for (const std::string& s : samples)
            if (!s.empty()) out.push_back({path, s, text->fontSize, box});
    }
    return out;
}

// The game-over screen is listed once for each outcome and reason, as its wording depends on the
// values in the store.
const Screen kScreens[] = {
    {"Splash", {}},
    {"Vehicle Selection", {}},
    {"Level Selection", [](auto& g) { g.store().set(keys::UnlockedLevel, 5); }},
    {"Game Play",
     [](auto& g) {
         g.store().set(keys::Level, 1);
         g.store().set(keys::Vehicle, 1);
     }},
    {"Game Over", [](auto& g) { g.store().set(keys::GameOver, keys::kLevelComplete); }},
    {"Game Over", [](auto& g) { g.store().set(keys::GameOver, keys::kTimeUp); }},
    {"Game Over", [](auto& g) { g.store().set(keys::GameOver, keys::kCrash); }},
    {"Game Over",
     [](auto& g) {
         g.store().set(keys::GameOver, keys::kCrash);
         g.store().set(keys::FailReason, keys::kFellInWater);
     }},
    {"Game Over",
     [](auto& g) {
         g.store().set(keys::GameOver, keys::kCrash);
         g.store().set(keys::FailReason, keys::kPassengerHit);
     }},
    {"Game Over",
     [](auto& g) {
         g.store().set(keys::GameOver, keys::kCrash);
         g.store().set(keys::FailReason, keys::kPassengerLost);
     }},
};

// The unsigned char matters: isalpha is undefined for negative values, which the bytes of accented
// letters can be. Texts of digits and signs alone, such as " 0:00", need no translation.
bool hasLetters(const std::string& s) {
    for (unsigned char c : s)
        if (std::isalpha(c)) return true;
    return false;
}

// The fonts are loaded once for the whole suite and shared by its tests. They were given the log
// at init, so they are deleted before it.
class TextFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        log_ = new engine::Log;
        log_->setEcho(false);
        fonts_ = new engine::TextFonts;
        ASSERT_TRUE(fonts_->init(*log_));
    }
    static void TearDownTestSuite() {
        delete fonts_;
        delete log_;
    }
    static engine::Log* log_;
    static engine::TextFonts* fonts_;
};
engine::Log* TextFit::log_ = nullptr;
engine::TextFonts* TextFit::fonts_ = nullptr;

TEST_F(TextFit, EveryTextOfEveryScreenFitsItsBoxInEveryLanguageAndTextSize) {
    std::string overflows, untranslated;
    std::set<std::string> seen;
    int checked = 0;
    for (const auto& language : languages::all()) {
        for (const Screen& screen : kScreens) {
            // A new game for every screen and language, so that no store value, such as a fail
            // reason, carries over to the next one.
            testsupport::GameFixture game;
            scenes::registerAll(game.engine().scenes());
            // Applied before the scene is loaded, as are the screen's store values, so both are in
            // place when its texts are set up.
            languages::apply(game.engine(), language.code);
            const auto& catalogue = game.engine().ui().language().catalogue();
            if (language.code != "en") {
                ASSERT_GT(catalogue.size(), 0u) << language.code << ": no catalogue loaded";
            }
            if (screen.before) screen.before(game);
            game.engine().scenes().loadScene(screen.scene);
            game.seconds(1.f);
            for (const Drawn& d : textsOf(game)) {
                const std::string shown = catalogue.localize(d.text);
                // The insert stands last, so only texts that are really missing enter the set. Its
                // result is false for a repeat, which lists each missing text once per language
                // however many screens show it.
                if (language.code != "en" && hasLetters(d.text) && !catalogue.covers(d.text) &&
                    seen.insert(std::string(language.code) + d.text).second)
                    untranslated += std::string(language.code) + ": \"" + d.text + "\" (" + d.path + ")\n";
                for (int percent : engine::UiLanguage::kTextSizes) {
                    // Scales in whole percent and rounds to the nearest pixel: size 22 at 130
                    // percent would be 28.6, so 29.
                    const int px = static_cast<int>(std::lround(d.fontSize * percent / 100.f));
                    // Rounded down, so a box 149.8 wide counts as 149 and a text is not granted a
                    // pixel it lacks.
                    const int w = static_cast<int>(std::floor(d.box.size().x)),
                              h = static_cast<int>(std::floor(d.box.size().y));
                    ++checked;
                    // The flag is taken from the unscaled size, so it stays the same for one text
                    // at every percentage.
                    if (!engine::fitText(*fonts_, shown, px, d.fontSize >= 22, w, h).fits)
                        overflows += std::string(language.code) + " " + std::to_string(percent) + "%: \"" +
                                     shown + "\" in " + std::to_string(w) + "x" + std::to_string(h) + " (" +
                                     std::string(screen.scene) + ": " + d.path + ")\n";
                }
            }
        }
    }
    // Without this, a run that found no texts at all would pass with two empty reports.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(overflows, "");
    EXPECT_EQ(untranslated, "");
}

// The check itself: a text longer than its box at any allowed shrink is reported.
TEST_F(TextFit, ATextTooLongForItsBoxDoesNotFit) {
    EXPECT_TRUE(engine::fitText(*fonts_, "OK", 30, true, 200, 60).fits);
    // A text that fits as it is keeps its size; shrinking is only for those that do not.
    EXPECT_EQ(engine::fitText(*fonts_, "OK", 30, true, 200, 60).pixelSize, 30);
    // The engine's type needs its namespace here, because inside this test TextFit alone means the
    // fixture.
    const engine::TextFit shrunk = engine::fitText(*fonts_, "SETTINGS", 30, true, 150, 60);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LT(shrunk.pixelSize, 30);
    // A single word offers no space to wrap at, so this one fails on width; the sentence after it
    // can wrap but runs out of height.
    EXPECT_FALSE(engine::fitText(*fonts_, "GESCHWINDIGKEITSBEGRENZUNG", 30, true, 150, 60).fits);
    EXPECT_FALSE(
        engine::fitText(*fonts_, "many words that wrap onto too many lines for the box", 30, false, 200, 40)
            .fits);
}

}  // namespace
