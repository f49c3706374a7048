/*
 * Follows the render scale and the frame cap from the settings panel to the store and on to the
 * engine's quality settings. The fixture opens the panel over the garage; its tests click or set
 * the controls, then compare the stored percentage with the scale in use, where 75 stands for
 * 0.75. The last test needs no scene: it writes values with one engine and applies them in
 * another, as two runs of the game would.
 */
#include "game/menus/display_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/slider.h"
#include "game/menus/car_change.h"
#include "game/menus/game_settings_manager.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct DisplaySettings : testsupport::ScreenFixture {
    static constexpr const char* kRow = "Canvas/SettingsPanel/Card/Display";
    void openPanel() {
        store.set(keys::FirstTime, 1);
        open("Vehicle Selection");
        at("Canvas/Garage").get<CarChange>()->OnSetting();
        seconds(1.0);  // the card has slid in
    }
    std::string row(const char* child) { return std::string(kRow) + "/" + child; }
    float scale() { return engine.quality().current().renderScale; }
};

TEST_F(DisplaySettings, FreshInstallDrawsAtFullScaleCappedAtSixty) {
    openPanel();
    EXPECT_FLOAT_EQ(scale(), 1.f);
    EXPECT_EQ(engine.quality().frameCap(), 60);
    EXPECT_EQ(text(row("RenderScale/Value")), "100 %");
    EXPECT_TRUE(active(row("Cap60/Selected")));
    EXPECT_FALSE(active(row("Cap30/Selected")));
}

TEST_F(DisplaySettings, TheSliderAndTheCapAreStoredAndAppliedAtOnce) {
    openPanel();
    // A tap in the middle of the slider: halfway from 50 to 100 per cent.
    ASSERT_TRUE(click(row("RenderScale")));
    // 50 + 0.5 * (100 - 50) = 75, stored as a whole percentage and applied as 0.75.
    EXPECT_EQ(key(keys::RenderScale), 75);
    EXPECT_FLOAT_EQ(scale(), 0.75f);
    ASSERT_TRUE(click(row("Cap30")));
    EXPECT_EQ(key(keys::FrameCap), 30);
    EXPECT_EQ(engine.quality().frameCap(), 30);
    // The label and the markers are checked a frame later, while the key and the scale are right
    // straight after the click.
    frames(1);
    EXPECT_EQ(text(row("RenderScale/Value")), "75 %");
    EXPECT_TRUE(active(row("Cap30/Selected")));
    EXPECT_FALSE(active(row("Cap60/Selected")));
    // Every level keeps the player's scale.
    for (int level = 0; level < 3; ++level) {
        // Changing the level swaps the current quality values, so the player's scale has to
        // survive the swap.
        engine.quality().setLevel(level);
        EXPECT_FLOAT_EQ(scale(), 0.75f) << level;
    }
    ASSERT_TRUE(click(row("Cap60")));
    EXPECT_EQ(engine.quality().frameCap(), 60);
}

TEST_F(DisplaySettings, CancelRestoresThemWithTheOtherSettings) {
    store.set(keys::RenderScale, 80);
    openPanel();
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    auto* slider = at(row("RenderScale")).get<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 80.f);
    // Takes effect without Cancel or a confirmation, as the 0.5 below shows; that is why Cancel
    // has to undo the engine's values and not just the keys.
    slider->setValue(50.f);
    ASSERT_TRUE(click(row("Cap30")));
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    ASSERT_TRUE(click("Canvas/SettingsPanel/Card/CancelButton"));
    frames(1);
    EXPECT_EQ(key(keys::RenderScale), 80);
    // No cap was stored before the panel opened, so Cancel returns to the default of 60.
    EXPECT_EQ(key(keys::FrameCap), 60);
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    EXPECT_EQ(engine.quality().frameCap(), 60);
}

TEST(DisplaySettingsKept, AStoredChoiceHoldsInTheNextRunAndOutOfRangeValuesAreIgnored) {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char dir[] = "/tmp/citybus-display-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    struct Case {
        int storedScale, storedCap;
        float scale;
        int cap;
    };
    // The first two rows are kept. A scale of 20 or 150 falls outside 50 to 100 and gives full
    // scale; a cap of 45 or 0 is neither 30 nor 60 and gives 60.
    const Case cases[] = {{60, 30, 0.6f, 30}, {100, 60, 1.f, 60}, {20, 45, 1.f, 60}, {150, 0, 1.f, 60}};
    for (const Case& c : cases) {
        {
            // The inner block destroys this engine and its store before the next one opens the
            // same directory, so the values must come from disk.
            engine::Engine first{engine::Engine::Config{}};
            first.log().setEcho(false);
            auto& store = first.add(engine::Store::open(dir, first.log()));
            store.set(keys::RenderScale, c.storedScale);
            store.set(keys::FrameCap, c.storedCap);
        }
        engine::Engine next{engine::Engine::Config{}};
        next.log().setEcho(false);
        next.add(engine::Store::open(dir, next.log()));
        applyDisplaySettings(next);
        EXPECT_FLOAT_EQ(next.quality().current().renderScale, c.scale) << c.storedScale;
        EXPECT_EQ(next.quality().frameCap(), c.cap) << c.storedCap;
    }
    std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
