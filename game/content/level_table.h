#pragma once
#include <array>

namespace content {

inline constexpr int kLevelCount = 20;

// Level k is entry k - 1. A delivery pays 100 unless the level clock is nearly out (then the
// fare follows the clock), so each target is a number of deliveries: 1 on the first three
// levels, up to 5 on the last three. Each time is the worst-case drive of a good driver for
// those deliveries (DeliveryEstimate) with a share of the clock to spare that shrinks from
// one half on level 1 to one quarter on level 20, rounded up to 5 s.
inline constexpr std::array<int, kLevelCount> kMissionTimes{
    105, 335, 350,  630,  615,  620,  630,  920,  855,  840,
    865, 845, 1040, 1040, 1000, 1020, 1020, 1250, 1210, 1225,
};
inline constexpr std::array<int, kLevelCount> kMissionAchivement{
    100, 100, 100, 200, 200, 200, 200, 300, 300, 300, 300, 300, 400, 400, 400, 400, 400, 500, 500, 500,
};

}  // namespace content
