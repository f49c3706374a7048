#pragma once
// The index of saved keys: the one place every behaviour takes key names from.
#include <iterator>

#include "engine/store/store.h"

namespace keys {

using engine::IntKey;
using engine::StringKey;

// Progress.
inline constexpr IntKey Level{"Level", 0, 1, 20};                  // the level of the next mission
inline constexpr IntKey UnlockedLevel{"UnlockedLevel", 0, 0, 21};  // 0 fresh, 1..21
inline constexpr IntKey Vehicle{"Vehicle", 0, 1, 6};               // the bus of the next mission
inline constexpr IntKey Vehicle1{"Vehicle1"};                      // 1 when owned
inline constexpr IntKey Vehicle2{"Vehicle2"};
inline constexpr IntKey Vehicle3{"Vehicle3"};
inline constexpr IntKey Vehicle4{"Vehicle4"};
inline constexpr IntKey Vehicle5{"Vehicle5"};
inline constexpr IntKey Vehicle6{"Vehicle6"};
inline constexpr IntKey TotalEarning{"TotalEarning"};  // the player's cash
inline constexpr IntKey Earning{"Earning"};            // cash of the current or last mission
inline constexpr IntKey Time{"Time"};                  // whole seconds left when the last mission ended
inline constexpr StringKey GameOver{"GameOver"};       // "LevelComplete", "TimeUp", "Crash"
inline constexpr IntKey FirstTime{"FirstTime"};        // 1 once the privacy prompt was answered
inline constexpr IntKey FreeCash{"FreeCash"};          // 1 while a free-cash reward is owed
inline constexpr StringKey IsFreeCash{"IsFreeCash"};   // "Yes" / "No"
inline constexpr IntKey Shaker{"Shaker"};              // 1 once the throttle shake played this drive
inline constexpr StringKey FailReason{"FailReason"};   // why the last mission failed; "" when it did not

// Settings. "Sound" and "Music" are stored inverted: 0, the default, means on.
inline constexpr IntKey Sound{"Sound"};
inline constexpr IntKey Music{"Music"};
inline constexpr IntKey Graphics{"Graphics"};  // quality level 0..2
inline constexpr IntKey Controls{"Controls"};  // 0 touch buttons, 1 steering wheel, 2 tilt
inline constexpr IntKey Quality{"Quality"};    // 2 enables the driving camera's post-processing
inline constexpr IntKey RenderScale{"RenderScale",
                                    100};  // per cent of the window's pixels the 3D view uses, 50..100
inline constexpr IntKey FrameCap{"FrameCap", 60};  // frames a second at most: 30 or 60

// Driving aids and views, chosen in the settings panel and the HUD.
inline constexpr IntKey RouteChevrons{"RouteChevrons", 1};                // 1 shows the way on the road
inline constexpr IntKey Camera{"Camera", 0};                              // 0 chase, 1 cab, 2 high
inline constexpr IntKey SteeringSensitivity{"SteeringSensitivity", 100};  // percent, 50..150
inline constexpr IntKey PadHidesControls{"PadHidesControls",
                                         1};       // 1 hides the touch controls while a pad drives
inline constexpr IntKey Traffic{"Traffic", 2};     // cars and pedestrians: 0 off, 1 light, 2 normal
inline constexpr StringKey Language{"Language"};   // "en", "es", "de", "hi"; empty until the first start
inline constexpr IntKey TextSize{"TextSize"};      // 100, 125, 150 (per cent); 0 reads as 100
inline constexpr IntKey HudPalette{"HudPalette"};  // 0 standard, 1 colour-blind safe
// Stored inverted like "Sound": 0, the default, shows the falling rain; 1 spares it.
inline constexpr IntKey Weather{"Weather", 0, 0, 1};

// "Vehicle1".."Vehicle6" by bus number 1..6.
inline constexpr IntKey vehicleOwned(int number) {
    constexpr IntKey owned[] = {Vehicle1, Vehicle2, Vehicle3, Vehicle4, Vehicle5, Vehicle6};
    constexpr int count = static_cast<int>(std::size(owned));
    return owned[number < 1 ? 0 : (number > count ? count - 1 : number - 1)];
}

// Outcome values of GameOver.
inline constexpr const char* kLevelComplete = "LevelComplete";
inline constexpr const char* kTimeUp = "TimeUp";
inline constexpr const char* kCrash = "Crash";

// Values of FailReason, written with the outcome.
inline constexpr const char* kFellInWater = "Water";
inline constexpr const char* kPassengerHit = "PassengerHit";
inline constexpr const char* kPassengerLost = "PassengerLost";
inline constexpr const char* kOutOfTime = "TimeUp";

}  // namespace keys
