#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The three quality levels of the renderer. The renderer reads the current level each frame.
struct QualityLevel {
    std::string_view name;
    float renderScale;           // fraction of the window's pixels the 3D view is drawn at
    int shadowMapSize;           // 0: no shadows at this level
    float drawDistance;          // metres; farther objects are not drawn
    bool surfaceDetail = false;  // the scene's SurfaceDetail on the faces that ask for it
    bool edgeSmoothing = false;  // the edges smoothed where an EdgeSmoothing asks
};

class QualitySettings {
public:
    static constexpr std::array<QualityLevel, 3> kLevels{{
        // Full scale throughout: on a software rasteriser the upscaling copy costs more than
        // the pixels a smaller view saves.
        {"Fast", 1.f, 0, 160.f, false, false},
        {"Balanced", 1.f, 512, 260.f, true, true},
        {"Beautiful", 1.f, 1024, 400.f, true, true},
    }};
    static constexpr float kMinRenderScale = 0.5f;
    static constexpr float kMaxRenderScale = 1.f;

    int level() const { return level_; }
    // Out-of-range values are clamped to the nearest level.
    void setLevel(int level) { level_ = level < 0 ? 0 : (level > 2 ? 2 : level); }
    // The current level, with the render scale the player chose in place of the level's own.
    QualityLevel current() const {
        QualityLevel q = kLevels[static_cast<std::size_t>(level_)];
        if (renderScale_) q.renderScale = *renderScale_;
        return q;
    }
    // The player's render scale, clamped to kMinRenderScale..kMaxRenderScale, for every level.
    void setRenderScale(float scale) {
        renderScale_ =
            scale < kMinRenderScale ? kMinRenderScale : (scale > kMaxRenderScale ? kMaxRenderScale : scale);
    }

    // Frames a second the app runs at most (0: as fast as the display lets it).
    int frameCap() const { return frameCap_; }
    void setFrameCap(int framesPerSecond) { frameCap_ = framesPerSecond < 0 ? 0 : framesPerSecond; }

private:
    int level_ = 0;
    std::optional<float> renderScale_;
    int frameCap_ = 60;
};

}  // namespace engine
