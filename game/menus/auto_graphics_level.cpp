/*
 * Steps through the quality levels from 0 while the game runs and saves the last one whose frames
 * fit the budget. start() arms the measuring only when no level is stored. From then on update()
 * lets each level settle, collects its samples and judges them, then goes on to tryLevel() or ends
 * in choose(). The first level that misses the budget ends the climb, so those above it are not
 * tried.
 */
#include "game/menus/auto_graphics_level.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/menus/check_quality_settings_on_game_play.h"
#include "game/shell/keys.h"

namespace {
double percentile90(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // Needs at least one sample; with 60 it picks index 54, which leaves the five slowest frames
    // above it.
    return v[std::min(v.size() - 1, v.size() * 9 / 10)];
}

std::string millis(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}
}  // namespace

void AutoGraphicsLevel::start() {
    if (engine().store().hasKey(keys::Graphics.name)) return;
    measuring_ = true;
    engine().log().info("Graphics: no level saved yet; measuring the first seconds of the drive");
    tryLevel(0);
}

void AutoGraphicsLevel::tryLevel(int level) {
    // Settling and sampling start over together, so no frame of the previous level counts toward
    // this one.
    trying_ = level;
    settle_ = kSettleFrames;
    samples_.clear();
    engine().quality().setLevel(level);
    // Measured as the player would get it: the stored level also sets the sun's shadows.
    if (CheckQualitySettingsOnGamePlay* check = CheckQualitySettingsOnGamePlay::instance.get())
        check->ApplyGraphics(level);
}

void AutoGraphicsLevel::update() {
    if (!measuring_) return;
    engine::Store& store = engine().store();
    if (store.hasKey(keys::Graphics.name)) {
        // The player chose in the meantime: that choice stands.
        measuring_ = false;
        // The engine may still be on a level being tried, so the stored one is put back.
        engine().quality().setLevel(store.get(keys::Graphics));
        return;
    }
    const float work = engine().time().frameWorkSeconds;
    if (work < 0.f) return;  // nothing measures the frames here
    if (settle_ > 0) {
        --settle_;
        return;
    }
    samples_.push_back(static_cast<double>(work));
    if (static_cast<int>(samples_.size()) < kMeasuredFrames) return;
    const double p90 = percentile90(samples_);
    const auto& level = engine::QualitySettings::kLevels[static_cast<std::size_t>(trying_)];
    engine().log().info("Graphics: " + std::string(level.name) + " takes " + millis(p90) +
                        " at the 90th percentile");
    // With headroom 0 the limit is about 16.7 ms; with 0.25 the measured time must stay within
    // about 13.3 ms.
    if (p90 * (1.0 + static_cast<double>(headroom)) > kBudgetSeconds) {
        // If even level 0 misses, it is kept all the same and its own time is logged, as bestP90_
        // holds nothing yet.
        choose(best_, trying_ == 0 ? p90 : bestP90_);
        return;
    }
    best_ = trying_;
    bestP90_ = p90;
    if (trying_ + 1 < static_cast<int>(engine::QualitySettings::kLevels.size()))
        tryLevel(trying_ + 1);
    else
        choose(best_, bestP90_);
}

void AutoGraphicsLevel::choose(int level, double p90) {
    measuring_ = false;
    // Stored before CheckSettings() below, which reads the key back to set the shadows.
    engine().store().set(keys::Graphics, level);
    engine().quality().setLevel(level);
    const auto& chosen = engine::QualitySettings::kLevels[static_cast<std::size_t>(level)];
    engine().log().info("Graphics: chose level " + std::to_string(level) + " (" + std::string(chosen.name) +
                        "), " + millis(p90) + " at the 90th percentile against " + millis(kBudgetSeconds) +
                        "; saved");
    // The light's shadows follow the saved level as when the drive starts.
    if (CheckQualitySettingsOnGamePlay* check = CheckQualitySettingsOnGamePlay::instance.get())
        check->CheckSettings();
}
