#include "engine/render/occlusion_buffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The unit cube's corners, numbered as Bounds::corner does. Each face goes round its four.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
// A shape lies behind a cover only this far in, a share of its depth: the GPU's depth test
// rounds, and a shape flush with a wall may show through it in places.
constexpr float kMargin = 1e-3f;

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
}  // namespace

void OcclusionBuffer::begin(const Mat4& viewProj, float nearPlane) {
    viewProj_ = viewProj;
    nearPlane_ = nearPlane;
    cover_.assign(static_cast<std::size_t>(kColumns * kRows), 0.f);
}

bool OcclusionBuffer::project(const Mat4& model, const Bounds& box, std::array<Corner, 8>& out) const {
    const Mat4 clipFromLocal = viewProj_ * model;
    for (int i = 0; i < 8; ++i) {
        const Vec4 clip = clipFromLocal * Vec4(box.corner(i), 1.f);
        if (clip.w < nearPlane_) return false;
        const float inverseW = 1.f / clip.w;
        out[static_cast<std::size_t>(i)] = {
            Vec2((clip.x * inverseW + 1.f) * 0.5f * kColumns, (clip.y * inverseW + 1.f) * 0.5f * kRows),
            inverseW};
    }
    return true;
}

void OcclusionBuffer::addBox(const Mat4& model) {
    std::array<Corner, 8> corners;
    if (!project(model, Bounds{Vec3(-0.5f), Vec3(0.5f)}, corners)) return;
    // Every face, those facing away too: the box is solid, so what lies behind its far faces lies
    // behind its near ones, and the far faces cover the cells along the edges where near ones meet.
    for (const auto& face : kFaces)
        addFace({corners[static_cast<std::size_t>(face[0])], corners[static_cast<std::size_t>(face[1])],
                 corners[static_cast<std::size_t>(face[2])], corners[static_cast<std::size_t>(face[3])]});
}

void OcclusionBuffer::addFace(const std::array<Corner, 4>& face) {
    std::array<Vec2, 4> p;
    for (std::size_t i = 0; i < 4; ++i) p[i] = face[i].at;
    float area = 0.f;
    for (std::size_t i = 0; i < 4; ++i) area += cross(p[i], p[(i + 1) % 4]);
    if (std::fabs(area) < 1.f) return;  // edge on, or smaller than a cell: covers none
    if (area < 0.f) {
        std::swap(p[1], p[3]);  // counter-clockwise from here on
    }
    // One over the depth is affine across a flat face on the screen: fitted to the three
    // corners that span the most.
    const bool first = std::fabs(cross(face[1].at - face[0].at, face[2].at - face[0].at)) >=
                       std::fabs(cross(face[2].at - face[0].at, face[3].at - face[0].at));
    const Corner& a = face[0];
    const Corner& b = first ? face[1] : face[2];
    const Corner& c = first ? face[2] : face[3];
    const Vec2 ab = b.at - a.at, ac = c.at - a.at;
    const float det = cross(ab, ac);
    if (std::fabs(det) < 1e-6f) return;
    const float du = b.inverseW - a.inverseW, dv = c.inverseW - a.inverseW;
    const float gx = (du * ac.y - dv * ab.y) / det, gy = (dv * ab.x - du * ac.x) / det;
    const auto inverseWAt = [&](float x, float y) {
        return a.inverseW + gx * (x - a.at.x) + gy * (y - a.at.y);
    };

    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // Cells whose four corners all lie inside.
    const int x0 = std::max(0, static_cast<int>(std::ceil(lo.x)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(lo.y)));
    const int x1 = std::min(kColumns, static_cast<int>(std::floor(hi.x)));
    const int y1 = std::min(kRows, static_cast<int>(std::floor(hi.y)));
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0 + 1;
    std::vector<char>& inside = inside_;
    inside.resize(static_cast<std::size_t>(w * (y1 - y0 + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 q(static_cast<float>(x), static_cast<float>(y));
            bool in = true;
            for (std::size_t i = 0; i < 4 && in; ++i) in = cross(p[(i + 1) % 4] - p[i], q - p[i]) >= 0.f;
            inside[static_cast<std::size_t>((y - y0) * w + (x - x0))] = in;
        }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = static_cast<std::size_t>((y - y0) * w + (x - x0));
            if (!inside[i] || !inside[i + 1] || !inside[i + static_cast<std::size_t>(w)] ||
                !inside[i + static_cast<std::size_t>(w) + 1])
                continue;
            // The face's farthest point in the cell is at one of its corners.
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float far = std::min(std::min(inverseWAt(fx, fy), inverseWAt(fx + 1.f, fy)),
                                       std::min(inverseWAt(fx, fy + 1.f), inverseWAt(fx + 1.f, fy + 1.f)));
            float& cell = cover_[static_cast<std::size_t>(y * kColumns + x)];
            cell = std::max(cell, far);
        }
}

bool OcclusionBuffer::hidden(const Mat4& model, const Bounds& box) const {
    if (cover_.empty()) return false;
    std::array<Corner, 8> corners;
    if (!project(model, box, corners)) return false;
    Vec2 lo = corners[0].at, hi = corners[0].at;
    float nearest = 0.f;
    for (const Corner& c : corners) {
        lo = glm::min(lo, c.at);
        hi = glm::max(hi, c.at);
        nearest = std::max(nearest, c.inverseW);
    }
    // Every cell the rectangle touches, as far as it lies in the view.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    const int x1 = std::min(kColumns, static_cast<int>(std::ceil(hi.x)));
    const int y1 = std::min(kRows, static_cast<int>(std::ceil(hi.y)));
    if (x1 <= x0 || y1 <= y0) return false;
    const float needed = nearest * (1.f + kMargin);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (cover_[static_cast<std::size_t>(y * kColumns + x)] <= needed) return false;
    return true;
}

int OcclusionBuffer::coveredCells() const {
    return static_cast<int>(std::count_if(cover_.begin(), cover_.end(), [](float c) { return c > 0.f; }));
}

}  // namespace engine
