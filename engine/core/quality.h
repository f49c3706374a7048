#pragma once
#include <array>
#include <string_view>

namespace engine {

// The three quality levels of the renderer. The renderer reads the current level each frame.
struct QualityLevel {
    std::string_view name;
    float renderScale;     // fraction of the window's pixels the 3D view is drawn at
    int shadowMapSize;     // 0: no shadows at this level
    float drawDistance;    // metres; farther objects are not drawn
};

class QualitySettings {
public:
    static constexpr std::array<QualityLevel, 3> kLevels{{
        {"Fast", 0.5f, 0, 160.f},
        {"Balanced", 0.75f, 512, 260.f},
        {"Beautiful", 1.f, 1024, 400.f},
    }};
    int level() const { return level_; }
    // Out-of-range values are clamped to the nearest level.
    void setLevel(int level) { level_ = level < 0 ? 0 : (level > 2 ? 2 : level); }
    const QualityLevel& current() const { return kLevels[static_cast<std::size_t>(level_)]; }

private:
    int level_ = 0;
};

}  // namespace engine
