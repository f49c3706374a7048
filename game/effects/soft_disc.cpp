/*
 * Builds the mesh from one centre vertex and a circle of vertices for each further ring, joined by
 * a triangle fan inside and quads between neighbouring circles.
 */
#include "game/effects/soft_disc.h"

#include <cmath>
#include <cstdint>

engine::Mesh softDisc(std::span<const DiscRing> rings, int segments) {
    constexpr float kPi = 3.14159265358979f;
    const engine::Vec3 up{0.f, 1.f, 0.f};
    engine::Mesh m;
    if (rings.size() < 2 || segments < 3) return m;
    // Ring 0 becomes this single vertex; its radius is not read.
    m.vertices.push_back({engine::Vec3(0.f), up, engine::Vec3(rings[0].strength)});
    for (std::size_t r = 1; r < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back(
                {engine::Vec3(rings[r].radius * std::sin(a), 0.f, rings[r].radius * std::cos(a)), up,
                 engine::Vec3(rings[r].strength)});
        }
    // The segment wraps, so the last one closes onto the first: with 16 segments, at(2, 16) is 1 +
    // 16 + 0 = 17.
    const auto at = [segments](std::size_t r, int s) {
        return static_cast<std::uint32_t>(1 + (r - 1) * static_cast<std::size_t>(segments) +
                                          static_cast<std::size_t>(s % segments));
    };
    for (int s = 0; s < segments; ++s) m.indices.insert(m.indices.end(), {0u, at(1, s), at(1, s + 1)});
    // Two triangles per quad, wound counter-clockwise seen from above, like the fan.
    for (std::size_t r = 1; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s)
            m.indices.insert(m.indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s),
                                               at(r + 1, s + 1), at(r, s + 1)});
    return m;
}
