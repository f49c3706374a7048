/*
 * Draws soft-edged shapes on the CPU into an RGBA buffer of 8 bits a channel. Rounded rectangles,
 * polygons and arcs each supply a signed distance in pixels, which fill turns into coverage, and
 * blend composites the colour at that coverage. Gradients skip the distance and blend whole rows.
 * Later calls paint over earlier ones, so their order is the layering, and finish comes last.
 */
#include "game/scenes/picture_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/ui/texture.h"

namespace kit {

PicturePainter::PicturePainter(int width, int height) : texture_(std::make_shared<engine::Texture>()) {
    texture_->width = width;
    texture_->height = height;
    texture_->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

PicturePainter::~PicturePainter() = default;

void PicturePainter::blend(int x, int y, engine::Vec4 colour, float coverage) {
    if (x < 0 || y < 0 || x >= texture_->width || y >= texture_->height) return;
    const float a = std::clamp(colour.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    std::uint8_t* p = &texture_->rgba[(static_cast<std::size_t>(y) * texture_->width + x) * 4];
    // Straight alpha, "over".
    const float below = p[3] / 255.f;
    // Half-covering white over opaque black gives grey 128 at full alpha. Over an empty pixel it
    // gives alpha 128 and stays full white, because dividing by the resulting alpha keeps the
    // empty pixel's black out of the edge.
    const float out = a + below * (1.f - a);
    for (int c = 0; c < 3; ++c) {
        const float mixed = (colour[c] * a + p[c] / 255.f * below * (1.f - a)) / std::max(out, 1e-6f);
        p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.f, 1.f) * 255.f));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(out * 255.f));
}

void PicturePainter::gradient(float top, float bottom, engine::Vec4 from, engine::Vec4 to) {
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(texture_->height, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
        // Sampled at the row's middle: from 0 to 4 the rows get 0.125, 0.375, 0.625 and 0.875.
        // Equal ends would divide by zero, so they take the first colour.
        const float t = bottom > top ? (static_cast<float>(y) + 0.5f - top) / (bottom - top) : 0.f;
        const engine::Vec4 c = from + (to - from) * std::clamp(t, 0.f, 1.f);
        for (int x = 0; x < texture_->width; ++x) blend(x, y, c, 1.f);
    }
}

template <class Distance>
void PicturePainter::fill(engine::Vec2 min, engine::Vec2 max, engine::Vec4 colour, Distance outside) {
    // One pixel wider than the shape, since the soft edge reaches half a pixel beyond it, and cut
    // to the texture.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int x1 = std::min(texture_->width, static_cast<int>(std::ceil(max.x)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int y1 = std::min(texture_->height, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // A distance of -0.5 or less covers the pixel fully, 0 covers half and 0.5 or more
            // nothing.
            blend(x, y, colour, std::clamp(0.5f - outside(p), 0.f, 1.f));
        }
}

void PicturePainter::roundedRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Vec4 colour) {
    const engine::Vec2 centre = (min + max) * 0.5f;
    const engine::Vec2 half = (max - min) * 0.5f;
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    fill(min, max, colour, [&](engine::Vec2 p) {
        // With half size (10, 5) and radius 2, a point 11 right of the centre has q = (3, -3) and
        // lies 3 - 2 = 1 outside; the centre has q = (-8, -3) and gives -3 - 2 = -5.
        const engine::Vec2 q = glm::abs(p - centre) - half + engine::Vec2(radius);
        return glm::length(glm::max(q, engine::Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    });
}

void PicturePainter::polygon(std::span<const engine::Vec2> corners, engine::Vec4 colour) {
    if (corners.size() < 3) return;
    engine::Vec2 min = corners.front(), max = corners.front();
    float twiceArea = 0.f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        min = glm::min(min, a);
        max = glm::max(max, a);
        twiceArea += a.x * b.y - b.x * a.y;
    }
    // Corners on one line enclose nothing. Otherwise the area's sign tells the turning order, and
    // `turn` makes outside positive for both.
    if (twiceArea == 0.f) return;
    const float turn = twiceArea > 0.f ? 1.f : -1.f;
    // The farthest the point lies outside any edge's line: a convex shape's distance, but at
    // its corners.
    fill(min, max, colour, [&](engine::Vec2 p) {
        float outside = -1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const engine::Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const engine::Vec2 edge = b - a;
            const float length = glm::length(edge);
            if (length <= 0.f) continue;
            outside = std::max(outside, turn * (edge.y * (p.x - a.x) - edge.x * (p.y - a.y)) / length);
        }
        return outside;
    });
}

void PicturePainter::arc(engine::Vec2 centre, float radius, float width, float from, float to,
                         engine::Vec4 colour) {
    const float half = 0.5f * width;
    const float span = to - from;
    const auto end = [&](float angle) {
        return centre + radius * engine::Vec2(std::cos(angle), -std::sin(angle));
    };
    const engine::Vec2 first = end(from), last = end(to);
    fill(centre - engine::Vec2(radius + half), centre + engine::Vec2(radius + half), colour,
         [&](engine::Vec2 p) {
             const engine::Vec2 d = p - centre;
             // Screen rows grow downward: counter-clockwise on screen is clockwise in these coordinates.
             float along = std::atan2(-d.y, d.x) - from;
             // Wraps the angle into one turn from the start, as atan2 jumps at the left. For an
             // arc from 0 to pi, a point straight below the centre has -pi/2, wraps to 3pi/2 and
             // is measured to the round ends.
             along -= 6.2831853f * std::floor(along / 6.2831853f);
             if (along <= span) return std::abs(glm::length(d) - radius) - half;
             return std::min(glm::length(p - first), glm::length(p - last)) - half;
         });
}

void PicturePainter::circle(engine::Vec2 centre, float radius, engine::Vec4 colour) {
    roundedRect(centre - engine::Vec2(radius), centre + engine::Vec2(radius), radius, colour);
}

std::shared_ptr<const engine::Texture> PicturePainter::finish() {
    // The painter still shares this texture, so drawing after this would change a picture already
    // handed out.
    ++texture_->revision;
    return texture_;
}

}  // namespace kit
