#pragma once
#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "game/content/level_table.h"

namespace content {

enum class DayHour : std::uint8_t { Morning, Noon, Evening, Night };

// Level k is entry k - 1: a designer moves a level to another hour, or makes it rain, here.
inline constexpr std::array<DayHour, kLevelCount> kLevelHours{
    DayHour::Morning, DayHour::Morning, DayHour::Morning, DayHour::Morning, DayHour::Morning,
    DayHour::Noon,    DayHour::Noon,    DayHour::Noon,    DayHour::Noon,    DayHour::Noon,
    DayHour::Evening, DayHour::Evening, DayHour::Evening, DayHour::Evening, DayHour::Evening,
    DayHour::Night,   DayHour::Night,   DayHour::Night,   DayHour::Night,   DayHour::Night,
};
// One wet level at each hour, and a second one at night, where rain hurts most.
inline constexpr std::array<bool, kLevelCount> kLevelRain{
    false, false, false, true,  false,  // morning
    false, false, true,  false, false,  // noon
    false, false, true,  false, false,  // evening
    false, true,  false, true,  false,  // night
};

// On a wet road the tyres, the brakes and the grip assist keep this share of their dry strength.
inline constexpr float kWetGrip = 0.8f;
// How far one sees through the rain (the best quality level sees 400 m in the dry).
inline constexpr float kRainSight = 300.f;

// Share of a frame that the heaviest weather (rain at night: streaks, lamps, lit windows) adds
// to a dry noon on the same street, as bench_render measured it on two cores.
inline constexpr float kWeatherCost = 0.1f;

// How a level looks and feels. Colours are linear RGB.
struct LevelLook {
    DayHour hour = DayHour::Noon;
    bool rain = false;
    engine::Vec3 sunAngles;  // pitch down from the horizon, heading, roll (degrees)
    engine::Vec3 sunColour;
    float sunIntensity = 0.f;
    engine::Vec3 skyZenith;
    engine::Vec3 skyHorizon;
    engine::Vec3 fogColour;
    float fogStart = 0.f;  // metres
    engine::Vec3 ambient;
    bool lightsOn = false;   // street lamps, bus lights, lit windows and shelters
    float windowsLit = 0.f;  // share of the buildings' window panes lit, on average, 0..1
    float roadShade = 1.f;   // the road's colour is multiplied by this (wet roads are darker)
    float roadSheen = 0.f;   // share of the sky's horizon colour a wet road mirrors
    float grip = 1.f;        // share of the dry tyre, brake and grip-assist strength
    float clouds = 0.f;      // share of the sky the clouds cover, 0..1
    engine::Vec3 cloudColour{1.f};
    // Metres the cameras see at most, the fog thickening to it; 0: as far as the quality level goes.
    float sight = 0.f;
};

// The hour of a level, 1..20; a level out of range counts as the nearest one.
DayHour hourOfLevel(int level);
bool rainOnLevel(int level);
// The look of an hour, with rain or dry.
LevelLook lookOf(DayHour hour, bool rain);
// The look of a level. Turning the weather effects off spares the falling rain and its sound
// only: a wet level keeps its dark road and its lower grip, so it plays the same.
LevelLook lookOfLevel(int level);
// What a frame-time measurement on `level` has to leave free for the weather of the others: none
// when the weather effects are off or the measured level shows rain itself.
float weatherHeadroom(int level, bool weatherEffects);

}  // namespace content
