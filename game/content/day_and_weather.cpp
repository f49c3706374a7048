#include "game/content/day_and_weather.h"

#include <algorithm>
#include <glm/common.hpp>

namespace content {

namespace {

using engine::Vec3;

std::size_t entry(int level) { return static_cast<std::size_t>(std::clamp(level, 1, kLevelCount) - 1); }

// The dry look of each hour, in the order of DayHour.
const std::array<LevelLook, 4>& hours() {
    static const std::array<LevelLook, 4> table{{
        // Morning: a low sun from the east, warm light, a pale peach horizon.
        {DayHour::Morning,
         false,
         {20.f, 70.f, 0.f},
         {1.f, 0.84f, 0.66f},
         0.78f,
         {0.36f, 0.56f, 0.84f},
         {0.96f, 0.80f, 0.66f},
         {0.90f, 0.82f, 0.74f},
         70.f,
         {0.44f, 0.43f, 0.48f},
         false,
         0.f,
         1.f,
         0.f,
         1.f},
        // Noon: a high white sun under a deep blue sky.
        {DayHour::Noon,
         false,
         {58.f, 35.f, 0.f},
         {1.f, 0.97f, 0.90f},
         0.85f,
         {0.26f, 0.48f, 0.86f},
         {0.66f, 0.80f, 0.94f},
         {0.70f, 0.80f, 0.90f},
         80.f,
         {0.42f, 0.46f, 0.55f},
         false,
         0.f,
         1.f,
         0.f,
         1.f},
        // Evening: the sun about to set in the west, orange light, a violet sky above.
        {DayHour::Evening,
         false,
         {9.f, 250.f, 0.f},
         {1.f, 0.58f, 0.32f},
         0.62f,
         {0.20f, 0.20f, 0.42f},
         {0.96f, 0.54f, 0.32f},
         {0.66f, 0.46f, 0.40f},
         60.f,
         {0.30f, 0.26f, 0.32f},
         true,
         0.35f,
         1.f,
         0.f,
         1.f},
        // Night: a faint blue moon; the lamps and windows carry the street.
        {DayHour::Night,
         false,
         {42.f, 200.f, 0.f},
         {0.55f, 0.64f, 0.90f},
         0.30f,
         {0.01f, 0.02f, 0.06f},
         {0.06f, 0.08f, 0.15f},
         {0.05f, 0.06f, 0.10f},
         50.f,
         {0.17f, 0.18f, 0.28f},
         true,
         0.5f,
         1.f,
         0.f,
         1.f},
    }};
    return table;
}

Vec3 greyed(const Vec3& c, float share, float shade) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return (c * (1.f - share) + Vec3(grey) * share) * shade;
}

// Fair-weather clouds lit by the hour's sun: white by day, peach in the morning, rose at sunset;
// none at night.
void cloudsOf(LevelLook& look) {
    switch (look.hour) {
        case DayHour::Morning:
            look.clouds = 0.35f;
            look.cloudColour = {1.f, 0.90f, 0.82f};
            break;
        case DayHour::Noon:
            look.clouds = 0.4f;
            look.cloudColour = {0.97f, 0.98f, 1.f};
            break;
        case DayHour::Evening:
            look.clouds = 0.4f;
            look.cloudColour = {0.98f, 0.62f, 0.52f};
            break;
        case DayHour::Night:
            break;  // in the dark sky they would hardly show, on the heaviest levels to draw
    }
}

}  // namespace

DayHour hourOfLevel(int level) { return kLevelHours[entry(level)]; }

bool rainOnLevel(int level) { return kLevelRain[entry(level)]; }

LevelLook lookOf(DayHour hour, bool rain) {
    LevelLook look = hours()[static_cast<std::size_t>(hour)];
    cloudsOf(look);
    if (!rain) return look;
    // Clouds: a dimmer, greyer sky and light, fog closer in; a dark road that mirrors the sky.
    look.rain = true;
    look.sunIntensity *= 0.55f;
    look.sunColour = greyed(look.sunColour, 0.5f, 1.f);
    look.skyZenith = greyed(look.skyZenith, 0.7f, 0.75f);
    look.skyHorizon = greyed(look.skyHorizon, 0.7f, 0.8f);
    look.fogColour = greyed(look.fogColour, 0.7f, 0.8f);
    look.fogStart *= 0.5f;
    look.sight = kRainSight;  // the rain's haze hides what lies beyond
    look.ambient = greyed(look.ambient, 0.4f, 0.9f);
    look.roadShade = 0.62f;
    look.roadSheen = 0.12f;
    look.grip = kWetGrip;
    // An overcast sky of the rain's grey, a little lighter than the sky behind it (by day).
    if (hour != DayHour::Night) look.clouds = 0.85f;
    look.cloudColour = glm::mix(look.skyZenith, look.skyHorizon, 0.6f) * 1.1f;
    return look;
}

LevelLook lookOfLevel(int level) { return lookOf(hourOfLevel(level), rainOnLevel(level)); }

float weatherHeadroom(int level, bool weatherEffects) {
    return weatherEffects && !rainOnLevel(level) ? kWeatherCost : 0.f;
}

}  // namespace content
