#pragma once
#include <vector>

#include "engine/core/behaviour.h"

// On the first drive with no "Graphics" saved: tries the levels from Fast upwards, a second of
// driving each, and keeps the highest whose 90th-percentile frame fits a 60 Hz frame. The
// choice is saved and logged; a level the player stored, before or meanwhile, always wins.
class AutoGraphicsLevel : public engine::Behaviour {
public:
    static constexpr double kBudgetSeconds = 1.0 / 60.0;
    static constexpr int kSettleFrames = 20;  // after a switch: the shadow map is made anew
    static constexpr int kMeasuredFrames = 60;

    // Share of a frame kept free for what the measured drive does not show but later drives
    // may (rain, lamps after dark): a level fits when its p90 × (1 + headroom) does.
    float headroom = 0.f;

    void start() override;
    void update() override;

    bool measuring() const { return measuring_; }

private:
    void tryLevel(int level);
    void choose(int level, double p90);

    bool measuring_ = false;
    int trying_ = 0;
    int best_ = 0;
    double bestP90_ = 0.0;
    int settle_ = 0;
    std::vector<double> samples_;
};
