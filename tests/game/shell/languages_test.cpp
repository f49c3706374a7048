/*
 * Checks how the game settles on a language and text size, finds its translation catalogues and
 * picks the HUD colours. A system locale counts only until a language is stored; from then on the
 * store decides, and applying it updates the UI's language object. The panel tests open the
 * vehicle selection scene, click the rows of the settings card and then compare the store with
 * what the UI shows. The palette test instead builds a whole driving scene for each palette and
 * compares the colours it ends up with.
 */
#include "game/shell/languages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/mission/hood_script.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"
#include "tests/support/screen_fixture.h"

namespace {

TEST(Languages, TheSystemLocaleNamesTheLanguage) {
    // Only the part before the underscore or dot counts, and it must match a whole code:
    // "de_DE.UTF-8" gives "de", while "deu" gives "en" although it begins with "de". Unsupported
    // languages, "C", "POSIX" and an empty locale fall back to English too.
    struct Case {
        const char* locale;
        const char* code;
    };
    const Case cases[] = {{"de_DE.UTF-8", "de"}, {"es", "es"}, {"es_MX", "es"}, {"hi_IN.utf8", "hi"},
                          {"fr_FR.UTF-8", "en"}, {"C", "en"},  {"POSIX", "en"}, {"", "en"},
                          {"en_GB.UTF-8", "en"}, {"deu", "en"}};
    for (const Case& c : cases) EXPECT_EQ(languages::fromLocale(c.locale), c.code) << c.locale;
}

TEST(Languages, TheBuildsExecutablesReadTheBuildsCataloguesAndAnInstalledOneItsOwn) {
    // An empty executable path yields the build's own catalogue folder, which serves as the
    // reference for the paths below.
    const std::filesystem::path build = languages::defaultLocaleDir("");
    EXPECT_EQ(build.filename(), "locale");
    const std::filesystem::path buildTree = build.parent_path();
    EXPECT_EQ(languages::defaultLocaleDir(buildTree / "app/citybus"), build);
    EXPECT_EQ(languages::defaultLocaleDir(buildTree / "tests/game/shell/test_languages"), build);
    // Outside the build tree the folder is found relative to the executable: /opt/cb/bin plus
    // ../share/citybus/locale folds to /opt/cb/share/citybus/locale.
    EXPECT_EQ(languages::defaultLocaleDir("/opt/cb/bin/citybus"), "/opt/cb/share/citybus/locale");
    EXPECT_EQ(languages::defaultLocaleDir("/usr/bin/citybus"), "/usr/share/citybus/locale");
    // A folder next to the build's, sharing the start of its name, is not inside it.
    const std::filesystem::path sibling = buildTree.string() + "-other/bin/citybus";
    // Paths compare element by element without looking at the disk, so the expected path has to
    // have its ".." folded as well.
    EXPECT_EQ(languages::defaultLocaleDir(sibling),
              (sibling.parent_path() / "../share/citybus/locale").lexically_normal());
}

using LanguageChoice = testsupport::ScreenFixture;

TEST_F(LanguageChoice, TheFirstStartFollowsTheSystemAndStoresItThenTheStoredChoiceHolds) {
    languages::applyStored(engine, "de_AT.UTF-8");
    EXPECT_EQ(store.get(keys::Language), "de");
    EXPECT_EQ(ui.language().code(), "de");
    EXPECT_EQ(ui.language().localize("SETTINGS"), "OPTIONEN");
    // A later start under another locale keeps the player's language.
    languages::applyStored(engine, "es_ES.UTF-8");
    EXPECT_EQ(ui.language().code(), "de");
    // Writing to the store alone does not change the UI; the new language and size take effect at
    // the next applyStored.
    store.set(keys::Language, "hi");
    store.set(keys::TextSize, 125);
    languages::applyStored(engine, "es_ES.UTF-8");
    EXPECT_EQ(ui.language().code(), "hi");
    // The size is stored as a percentage and applied as a factor: 125 becomes 1.25.
    EXPECT_FLOAT_EQ(ui.language().textScale(), 1.25f);
}

TEST_F(LanguageChoice, AMissingCatalogueLeavesTheTextsEnglishAndSaysSo) {
    engine.settings().set("LocaleDir", "/nonexistent");
    languages::apply(engine, "es");
    // The code falls back to "en" rather than staying at the requested "es", so the reported
    // language matches the texts that are really shown.
    EXPECT_EQ(ui.language().code(), "en");
    EXPECT_EQ(ui.language().localize("SETTINGS"), "SETTINGS");
    bool logged = false;
    // The log line must contain the full path that was tried, which tells a user where the
    // catalogue was expected.
    for (const auto& line : engine.log().lines())
        logged |= line.text.find("/nonexistent/es.mo") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(LanguageChoice, TheSettingsArrowsStepLanguageAndTextSizeAndTextsStayEnglishForScripts) {
    open("Vehicle Selection");
    const std::string row = "Canvas/SettingsPanel/Card/";
    at("Canvas/SettingsPanel").setActive(true);
    frames(2);
    EXPECT_EQ(text(row + "Language/Value"), "English");
    ASSERT_TRUE(click(row + "Language/Next"));
    EXPECT_EQ(store.get(keys::Language), "es");
    EXPECT_EQ(text(row + "Language/Value"), "Español");
    // The caption still reads as English, so its translation is looked up separately here. Scripts
    // that compare a text with an English string therefore keep working in every language.
    EXPECT_EQ(ui.language().localize(text(row + "Controls/Caption")), "MANDOS");
    // What scripts and tests read is the English text the game set.
    EXPECT_EQ(text(row + "Controls/Caption"), "CONTROLS");
    // Two steps back from Spanish: the first reaches English, the second wraps round to Hindi at
    // the other end of the list.
    ASSERT_TRUE(click(row + "Language/Previous"));
    ASSERT_TRUE(click(row + "Language/Previous"));
    EXPECT_EQ(store.get(keys::Language), "hi");

    EXPECT_EQ(text(row + "TextSize/Value"), "100 %");
    ASSERT_TRUE(click(row + "TextSize/Next"));
    EXPECT_EQ(store.get(keys::TextSize), 125);
    // The sizes form a ring: 125 goes to 150, and the next click wraps to 100. One step back from
    // 100 then gives 150 again.
    ASSERT_TRUE(click(row + "TextSize/Next"));
    ASSERT_TRUE(click(row + "TextSize/Next"));
    EXPECT_EQ(store.get(keys::TextSize), 100);
    ASSERT_TRUE(click(row + "TextSize/Previous"));
    EXPECT_EQ(store.get(keys::TextSize), 150);
    EXPECT_EQ(text(row + "TextSize/Value"), "150 %");
    EXPECT_FLOAT_EQ(ui.language().textScale(), 1.5f);
}

}  // namespace

namespace {

TEST_F(LanguageChoice, TheHudColoursRowStoresThePalette) {
    open("Vehicle Selection");
    at("Canvas/SettingsPanel").setActive(true);
    frames(2);
    const std::string row = "Canvas/SettingsPanel/Card/HudColours/";
    // With nothing stored, the standard palette is the one marked as selected.
    EXPECT_TRUE(active(row + "Standard/Selected"));
    EXPECT_FALSE(active(row + "Colour-safe/Selected"));
    ASSERT_TRUE(click(row + "Colour-safe"));
    EXPECT_EQ(store.get(keys::HudPalette), 1);
    EXPECT_TRUE(active(row + "Colour-safe/Selected"));
    EXPECT_FALSE(active(row + "Standard/Selected"));
}

TEST_F(LanguageChoice, CancelRestoresLanguageTextSizeAndPaletteFoundWhenThePanelWasCreated) {
    // The language is stored and applied before the scene opens, so German is the value the panel
    // finds and Cancel has to bring back.
    store.set(keys::Language, "de");
    languages::apply(engine, "de");
    open("Vehicle Selection");
    at("Canvas/SettingsPanel").setActive(true);
    frames(2);
    const std::string card = "Canvas/SettingsPanel/Card/";
    ASSERT_TRUE(click(card + "Language/Next"));
    ASSERT_TRUE(click(card + "TextSize/Next"));
    ASSERT_TRUE(click(card + "HudColours/Colour-safe"));
    // Shows that the click took effect at once; otherwise the checks after Cancel would pass
    // without anything having been restored.
    EXPECT_EQ(ui.language().code(), "hi");
    ASSERT_TRUE(click(card + "CancelButton"));
    EXPECT_EQ(store.get(keys::Language), "de");
    EXPECT_EQ(ui.language().code(), "de");
    // Cancel puts back the stored 0 of a size that was never chosen, not 100, and 0 still gives a
    // scale of 1.
    EXPECT_EQ(store.get(keys::TextSize), 0);
    EXPECT_FLOAT_EQ(ui.language().textScale(), 1.f);
    EXPECT_EQ(store.get(keys::HudPalette), 0);
    EXPECT_EQ(text(card + "Language/Value"), "Deutsch");
}

}  // namespace

namespace {

// Holds the colours by value, because the game they are read from is gone when hudWithPalette
// returns.
struct HudLook {
    engine::Vec4 gas, brake, warning;
};
HudLook hudWithPalette(int palette) {
    testsupport::GameFixture game;
    scenes::registerAll(game.engine().scenes());
    // The palette goes into the store before the scene loads, so the HUD finds it when it starts.
    game.store().set(keys::HudPalette, palette);
    game.store().set(keys::Level, 1);
    game.store().set(keys::Vehicle, 1);
    game.engine().scenes().loadScene("Game Play");
    game.frames(2);
    auto colourOf = [&](const char* path) { return game.scene().find(path)->get<engine::Image>()->colour; };
    return {colourOf("HUD/Controls/Gas"), colourOf("HUD/Controls/Brake"),
            HoodScript::instance->warningColour};
}

TEST(HudPalette, TheColourSafePaletteTradesRedAndGreenForOrangeAndBlue) {
    // The two games run one after the other, each with its own fixture, so HoodScript::instance
    // belongs to the game being read.
    const HudLook standard = hudWithPalette(0), safe = hudWithPalette(1);
    EXPECT_GT(standard.gas.g, standard.gas.b);      // green
    EXPECT_GT(standard.brake.r, standard.brake.g);  // red
    EXPECT_GT(safe.gas.b, safe.gas.g);              // blue
    EXPECT_GT(safe.brake.r, safe.brake.b);          // orange: red and green, no blue
    // Red above blue would also hold for plain red; the share of green is what makes it orange.
    EXPECT_GT(safe.brake.g, 0.3f);
    EXPECT_NE(safe.warning, standard.warning);
}

}  // namespace
