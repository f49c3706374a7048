#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_bounds.h"

namespace engine {

// A coarse picture of how far the view reaches past the large solid boxes in it (a city's
// buildings), so that what lies wholly behind them need not be drawn: a software rasteriser
// bins and shades every triangle sent to it, hidden or not. It only ever errs towards drawing:
// a cell counts as covered by a face of a box only where the whole cell is, at the face's
// farthest depth in it, and a shape is hidden only where every cell of its screen rectangle is
// covered nearer than the nearest corner of its box.
class OcclusionBuffer {
public:
    // Cells across and down the view.
    static constexpr int kColumns = 160;
    static constexpr int kRows = 90;

    // Starts a frame's picture, with nothing covered, for the view through `viewProj`; what comes
    // nearer than `nearPlane` (depth along the view) is never judged.
    void begin(const Mat4& viewProj, float nearPlane);
    // A solid box, the unit cube placed by `model`: its faces cover the cells they wholly cover.
    // One reaching behind the near plane covers nothing.
    void addBox(const Mat4& model);
    // Whether a shape whose box is `box` in the space that `model` places is wholly behind what
    // was added (never for one reaching behind the near plane).
    bool hidden(const Mat4& model, const Bounds& box) const;
    // Cells covered by something, for tests.
    int coveredCells() const;

private:
    struct Corner {
        Vec2 at;         // in cells, from the lower left
        float inverseW;  // one over the depth along the view
    };
    void addFace(const std::array<Corner, 4>& face);
    // The box's corners on the screen; false when one lies nearer than the near plane.
    bool project(const Mat4& model, const Bounds& box, std::array<Corner, 8>& out) const;

    Mat4 viewProj_{1.f};
    float nearPlane_ = 0.01f;
    // Per cell, one over the depth past which all is hidden there; 0: nothing covers it.
    std::vector<float> cover_;
    std::vector<char> inside_;  // a face's corners of cells inside it, kept between faces
};

}  // namespace engine
