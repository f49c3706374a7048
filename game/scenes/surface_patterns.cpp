#include "game/scenes/surface_patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {

namespace {

constexpr int kSize = 128;

// A value from 0 to 1 for a lattice point, the same every run.
float hash(int x, int y, int seed) {
    auto h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
             static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

// Smooth noise from 0 to 1 with `cells` lattice cells across the layer, wrapping at its edges.
float noise(int px, int py, int cells, int seed) {
    const float step = static_cast<float>(kSize) / static_cast<float>(cells);
    const float fx = static_cast<float>(px) / step, fy = static_cast<float>(py) / step;
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const float sx = tx * tx * (3.f - 2.f * tx), sy = ty * ty * (3.f - 2.f * ty);
    const auto at = [&](int x, int y) { return hash(x % cells, y % cells, seed); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// A layer whose every pixel is 128 (the colour as it is) plus `shade` of it, in 1/128ths.
engine::SurfaceDetail::Layer layer(float metres, const std::function<float(int, int)>& shade) {
    engine::SurfaceDetail::Layer l;
    l.metres = metres;
    l.pixels.resize(static_cast<std::size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            l.pixels[static_cast<std::size_t>(y * kSize + x)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(128.f + 128.f * shade(x, y)), 0l, 255l));
    return l;
}

// Courses of blocks `length` by `height` pixels, every other course set over by half a block,
// with joints `joint` pixels wide: the joint's shade, or each block's own from `seed`.
float coursed(int x, int y, int length, int height, int joint, float jointShade, float blockShade, int seed) {
    const int course = y / height;
    const int along = x + (course % 2) * (length / 2);
    if (y % height < joint || along % length < joint) return jointShade;
    return blockShade * (hash((along / length) % (kSize / length), course, seed) - 0.5f);
}

}  // namespace

std::shared_ptr<const engine::SurfaceDetail::Patterns> cityPatterns() {
    static const std::shared_ptr<const engine::SurfaceDetail::Patterns> patterns = [] {
        auto p = std::make_shared<engine::SurfaceDetail::Patterns>();
        p->size = kSize;
        p->layers = {
            // Asphalt: worn patches a couple of metres across, and grain.
            layer(9.f,
                  [](int x, int y) {
                      return 0.34f * (noise(x, y, 4, 1) - 0.5f) + 0.12f * (noise(x, y, 8, 2) - 0.5f) +
                             0.18f * (hash(x, y, 3) - 0.5f);
                  }),
            // Paving: slabs 60 cm square in rows, each its own shade, with dark joints.
            layer(2.4f,
                  [](int x, int y) {
                      return coursed(x, y, 32, 32, 2, -0.22f, 0.1f, 4) + 0.05f * (hash(x, y, 5) - 0.5f);
                  }),
            // Grass: darker and lighter tufts.
            layer(6.f,
                  [](int x, int y) {
                      return 0.24f * (noise(x, y, 8, 6) - 0.5f) + 0.14f * (noise(x, y, 32, 7) - 0.5f);
                  }),
            // Brick: 20 by 10 cm under pale mortar; from far off, a fine stripe.
            layer(1.6f, [](int x, int y) { return coursed(x, y, 16, 8, 1, 0.14f, 0.16f, 8); }),
            // Stone: blocks 75 cm long, 37 cm high.
            layer(3.f, [](int x, int y) { return coursed(x, y, 32, 16, 1, -0.12f, 0.08f, 9); }),
            // Render: a plaster's soft unevenness.
            layer(5.f,
                  [](int x, int y) {
                      return 0.1f * (noise(x, y, 8, 10) - 0.5f) + 0.05f * (hash(x, y, 11) - 0.5f);
                  }),
        };
        return std::shared_ptr<const engine::SurfaceDetail::Patterns>(std::move(p));
    }();
    return patterns;
}

void layDetail(engine::SceneObject& object, Surface surface) {
    if (auto* r = object.get<engine::MeshRenderer>()) r->detailLayer = static_cast<int>(surface);
}

}  // namespace scenes
