/*
 * Checks the settings card reached from the garage on the "Vehicle Selection" screen. A test seeds
 * the store, opens the panel through CarChange, clicks options by their scene path, then compares
 * the stored key, the engine state it drives and the marker shown on the card. Keys and the
 * control type can be read straight after a click, while markers and the quality level are read
 * after another frame. Seeds must be stored before openPanel(), because Cancel returns to the
 * values found when the panel was created.
 */
#include "game/menus/game_settings_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/vehicle/driving_controls.h"
#include "game/menus/car_change.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct SettingsPanel : testsupport::ScreenFixture {
    static constexpr const char* kCard = "Canvas/SettingsPanel/Card";
    void openPanel() {
        store.set(keys::FirstTime, 1);
        open("Vehicle Selection");
        at("Canvas/Garage").get<CarChange>()->OnSetting();
        seconds(1.0);  // the card has slid in
    }
    GameSettingsManager& settings() { return *GameSettingsManager::instance.get(); }
    std::string row(const char* name, const char* option) {
        // row("Sound", "Off") gives "Canvas/SettingsPanel/Card/Sound/Off"; marked() then looks for
        // the "Selected" child below it.
        return std::string(kCard) + "/" + name + "/" + option;
    }
    bool marked(const char* name, const char* option) { return active(row(name, option) + "/Selected"); }
    bool gfxShown(const char* level) { return active(std::string(kCard) + "/Graphics/" + level); }
};

TEST_F(SettingsPanel, FreshInstallShowsTheDefaults) {
    // Starts from a type other than the default, so the last check proves that opening the panel
    // applied TouchButtons.
    engine::DrivingControls::setType(engine::ControlType::Tilt);
    openPanel();
    EXPECT_TRUE(marked("Sound", "On"));
    EXPECT_FALSE(marked("Sound", "Off"));
    EXPECT_TRUE(marked("Music", "On"));
    EXPECT_TRUE(marked("Controls", "Buttons"));
    EXPECT_FALSE(marked("Controls", "Tilt"));
    EXPECT_TRUE(gfxShown("Fast"));
    EXPECT_FALSE(gfxShown("Balanced"));
    EXPECT_EQ(engine::DrivingControls::type(), engine::ControlType::TouchButtons);
}

TEST_F(SettingsPanel, GraphicsArrowsCycleThroughTheThreeLevels) {
    openPanel();
    const std::string right = std::string(kCard) + "/Graphics/GfxRight";
    const std::string left = std::string(kCard) + "/Graphics/GfxLeft";
    std::vector<int> stored, applied;
    // The clicks go 0 to 1, 1 to 2 and 2 to 0, so the third one proves the wrap; the left click
    // below wraps the other way, from 0 to 2.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(click(right));
        frames(1);
        stored.push_back(key(keys::Graphics));
        applied.push_back(engine.quality().level());
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(applied, stored);
    ASSERT_TRUE(click(left));
    frames(1);
    EXPECT_EQ(key(keys::Graphics), 2);
    EXPECT_EQ(engine.quality().level(), 2);
    EXPECT_TRUE(gfxShown("Beautiful"));
    ASSERT_TRUE(click(left));
    // No frame runs before this check, so the key must change within the click itself.
    EXPECT_EQ(key(keys::Graphics), 1);
}

TEST_F(SettingsPanel, SoundOffSwitchesTheSourceAtOnceAndMutesOtherScreens) {
    openPanel();
    auto* source = settings().soundAudioSource.get();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(click(row("Sound", "Off")));
    EXPECT_FALSE(source->object().activeSelf());
    // The key holds 1 for off and 0 for on.
    EXPECT_EQ(key(keys::Sound), 1);
    frames(1);
    EXPECT_TRUE(marked("Sound", "Off"));
    open("Level Selection");
    EXPECT_FLOAT_EQ(audio.volume(), 0.f);
}

TEST_F(SettingsPanel, ControlsFollowTheButtons) {
    openPanel();
    ASSERT_TRUE(click(row("Controls", "Wheel")));
    EXPECT_EQ(engine::DrivingControls::type(), engine::ControlType::SteeringWheel);
    EXPECT_EQ(key(keys::Controls), 1);
    ASSERT_TRUE(click(row("Controls", "Tilt")));
    EXPECT_EQ(engine::DrivingControls::type(), engine::ControlType::Tilt);
    frames(1);
    EXPECT_TRUE(marked("Controls", "Tilt"));
    EXPECT_FALSE(marked("Controls", "Wheel"));
}

TEST_F(SettingsPanel, CancelRestoresTheValuesFoundWhenThePanelWasCreated) {
    // These seeds differ from what is clicked below. Sound has no seed, so Cancel must bring it
    // back to the default 0, which is on.
    store.set(keys::Graphics, 1);
    store.set(keys::Controls, 2);
    store.set(keys::Music, 1);
    openPanel();
    ASSERT_TRUE(click(row("Sound", "Off")));
    ASSERT_TRUE(click(row("Controls", "Buttons")));
    ASSERT_TRUE(click(row("Music", "On")));
    ASSERT_TRUE(click(std::string(kCard) + "/Graphics/GfxRight"));
    // Shows that the click was already stored, so the 1 read after Cancel is a real restore.
    EXPECT_EQ(key(keys::Graphics), 2);
    ASSERT_TRUE(click(std::string(kCard) + "/CancelButton"));
    EXPECT_EQ(key(keys::Graphics), 1);
    EXPECT_EQ(key(keys::Controls), 2);
    EXPECT_EQ(key(keys::Sound), 0);
    EXPECT_EQ(key(keys::Music), 1);
    EXPECT_TRUE(active("Canvas/SettingsPanel"));
    frames(1);
    EXPECT_TRUE(marked("Sound", "On"));
    EXPECT_TRUE(marked("Controls", "Tilt"));
    EXPECT_TRUE(marked("Music", "Off"));
    EXPECT_TRUE(gfxShown("Balanced"));
    EXPECT_EQ(engine.quality().level(), 1);
    EXPECT_EQ(engine::DrivingControls::type(), engine::ControlType::Tilt);
}

TEST_F(SettingsPanel, OutOfRangeValuesShowNoIndicator) {
    store.set(keys::Sound, 5);
    store.set(keys::Controls, 9);
    // A stored 9 matches no control type, so the type set beforehand has to survive the opening of
    // the panel.
    engine::DrivingControls::setType(engine::ControlType::SteeringWheel);
    openPanel();
    EXPECT_FALSE(marked("Sound", "On"));
    EXPECT_FALSE(marked("Sound", "Off"));
    EXPECT_FALSE(marked("Controls", "Buttons"));
    EXPECT_EQ(engine::DrivingControls::type(), engine::ControlType::SteeringWheel);
}

}  // namespace
