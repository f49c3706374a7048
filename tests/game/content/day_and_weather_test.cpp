#include "game/content/day_and_weather.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using content::DayHour;

float brightness(const engine::Vec3& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
float sunHeight(const content::LevelLook& l) { return std::sin(l.sunAngles.x * 3.14159265f / 180.f); }
// What a flat road facing the sky gets from the sun and the ambient light together.
float daylight(const content::LevelLook& l) {
    return brightness(l.ambient) + brightness(l.sunColour) * l.sunIntensity * std::max(sunHeight(l), 0.f);
}

TEST(DayAndWeather, EveryLevelHasTheHourOfItsGroupOfFive) {
    const DayHour groups[] = {DayHour::Morning, DayHour::Noon, DayHour::Evening, DayHour::Night};
    for (int level = 1; level <= content::kLevelCount; ++level)
        EXPECT_EQ(content::hourOfLevel(level), groups[(level - 1) / 5]) << "level " << level;
    // Out of range counts as the nearest level, never past the table.
    EXPECT_EQ(content::hourOfLevel(0), DayHour::Morning);
    EXPECT_EQ(content::hourOfLevel(21), DayHour::Night);
}

TEST(DayAndWeather, SomeLevelsAreWetAndEachHourIsDryOnMost) {
    for (int group = 0; group < 4; ++group) {
        int wet = 0;
        for (int level = group * 5 + 1; level <= group * 5 + 5; ++level)
            wet += content::rainOnLevel(level) ? 1 : 0;
        EXPECT_GE(wet, 1) << "group " << group;
        EXPECT_LE(wet, 2) << "group " << group;
    }
}

TEST(DayAndWeather, TheLightFollowsTheHour) {
    const auto morning = content::lookOf(DayHour::Morning, false),
               noon = content::lookOf(DayHour::Noon, false),
               evening = content::lookOf(DayHour::Evening, false),
               night = content::lookOf(DayHour::Night, false);
    // The sun climbs to noon and sinks towards the evening; noon is the brightest street, night the darkest.
    EXPECT_LT(sunHeight(morning), sunHeight(noon));
    EXPECT_LT(sunHeight(evening), sunHeight(morning));
    for (const auto* l : {&morning, &evening, &night}) EXPECT_LT(daylight(*l), daylight(noon));
    EXPECT_LT(daylight(night), daylight(evening));
    for (const auto* l : {&morning, &noon, &evening})
        EXPECT_LT(brightness(night.skyZenith), brightness(l->skyZenith));
    EXPECT_LT(brightness(night.skyHorizon), 0.15f);
    EXPECT_LT(brightness(night.fogColour), 0.15f);
    // Morning and evening light is warm: more red than blue in the sun and at the horizon.
    for (const auto* l : {&morning, &evening}) {
        EXPECT_GT(l->sunColour.r - l->sunColour.b, 0.3f);
        EXPECT_GT(l->skyHorizon.r, l->skyHorizon.b);
    }
    // The lamps are lit from the evening on, and only then.
    EXPECT_FALSE(morning.lightsOn);
    EXPECT_FALSE(noon.lightsOn);
    EXPECT_TRUE(evening.lightsOn);
    EXPECT_TRUE(night.lightsOn);
    EXPECT_GT(night.windowsLit, 0.f);
    // A level's look is its hour's.
    EXPECT_EQ(content::lookOfLevel(1).sunAngles, morning.sunAngles);
    EXPECT_EQ(content::lookOfLevel(16).ambient, night.ambient);
}

TEST(DayAndWeather, RainDimsTheLightWetsTheRoadAndLowersTheGrip) {
    for (DayHour hour : {DayHour::Morning, DayHour::Noon, DayHour::Evening, DayHour::Night}) {
        const auto dry = content::lookOf(hour, false), wet = content::lookOf(hour, true);
        EXPECT_FALSE(dry.rain);
        EXPECT_EQ(dry.grip, 1.f);
        EXPECT_EQ(dry.roadShade, 1.f);
        EXPECT_TRUE(wet.rain);
        EXPECT_LT(wet.sunIntensity, dry.sunIntensity);
        EXPECT_LT(wet.fogStart, dry.fogStart);
        EXPECT_LT(wet.roadShade, 1.f);
        EXPECT_GT(wet.roadSheen, 0.f);
        EXPECT_GT(wet.grip, 0.5f);  // still a bus that can be driven
        EXPECT_LT(wet.grip, 1.f);
        EXPECT_EQ(wet.lightsOn, dry.lightsOn);
    }
    for (int level = 1; level <= content::kLevelCount; ++level)
        EXPECT_EQ(content::lookOfLevel(level).grip < 1.f, content::rainOnLevel(level)) << "level " << level;
}

TEST(DayAndWeather, AMeasurementOnADryLevelLeavesRoomForTheRain) {
    EXPECT_GT(content::weatherHeadroom(1, true), 0.f);
    EXPECT_EQ(content::weatherHeadroom(1, false), 0.f);
    EXPECT_EQ(content::weatherHeadroom(17, true), 0.f);  // the rain is in the measurement
}

}  // namespace
