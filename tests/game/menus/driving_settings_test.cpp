/*
 * Drives the page of driving options inside the garage's settings panel. The fixture goes the
 * player's way, through the settings card to the page, and the tests compare the key behind a row
 * with the option that carries the Selected marker.
 */
#include "game/menus/driving_settings.h"

#include <gtest/gtest.h>

#include "game/menus/car_change.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct DrivingPage : testsupport::ScreenFixture {
    static constexpr const char* kPage = "Canvas/SettingsPanel/DrivingPage";
    void openPage() {
        store.set(keys::FirstTime, 1);
        open("Vehicle Selection");
        at("Canvas/Garage").get<CarChange>()->OnSetting();
        seconds(1.0);  // the card has slid in
        ASSERT_TRUE(click("Canvas/SettingsPanel/Card/DrivingButton"));
        frames(1);
    }
    std::string option(const char* row, const char* name) {
        return std::string(kPage) + "/Card/" + row + "/" + name;
    }
    bool marked(const char* row, const char* name) { return active(option(row, name) + "/Selected"); }
};

TEST_F(DrivingPage, ShowsTheDefaultsAndSavesEachChoice) {
    openPage();
    EXPECT_TRUE(active(kPage));
    EXPECT_TRUE(marked("RoadArrows", "On"));
    EXPECT_TRUE(marked("Steering", "Normal"));
    EXPECT_TRUE(marked("Gamepad", "Yes"));
    EXPECT_TRUE(marked("Weather", "On"));

    struct Case {
        const char* row;
        const char* name;
        engine::IntKey key;
        int stored;
    };
    // Weather is stored the other way round from RoadArrows: Off is 1 and On is 0. Both rows go
    // Off before On, because they start at On and a first click there would change nothing.
    for (const Case c :
         {Case{"RoadArrows", "Off", keys::RouteChevrons, 0},
          Case{"Steering", "High", keys::SteeringSensitivity, 130},
          Case{"Steering", "Low", keys::SteeringSensitivity, 70},
          Case{"Gamepad", "No", keys::PadHidesControls, 0}, Case{"Weather", "Off", keys::Weather, 1},
          Case{"Weather", "On", keys::Weather, 0}, Case{"RoadArrows", "On", keys::RouteChevrons, 1}}) {
        SCOPED_TRACE(std::string(c.row) + " " + c.name);
        ASSERT_TRUE(click(option(c.row, c.name)));
        frames(1);
        EXPECT_EQ(key(c.key), c.stored);
        EXPECT_TRUE(marked(c.row, c.name));
    }
    // Done closes the page alone; the settings panel beneath it stays open.
    ASSERT_TRUE(click(std::string(kPage) + "/Card/DoneButton"));
    frames(1);
    EXPECT_FALSE(active(kPage));
    EXPECT_TRUE(active("Canvas/SettingsPanel"));
}

TEST_F(DrivingPage, AnOddStoredSensitivityMarksTheNearestChoice) {
    // 121 is no choice of its own. It lies 9 from High's 130 and 51 from Low's 70, so High is
    // marked.
    store.set(keys::SteeringSensitivity, 121);
    openPage();
    EXPECT_TRUE(marked("Steering", "High"));
    EXPECT_FALSE(marked("Steering", "Normal"));
}

}  // namespace
