/*
 * Builds two unit-sized meshes in code, a lumpy ball of flat facets and a flat sheet of cells, for
 * callers to scale and place. Each is made on the first call, kept in a function-local static and
 * handed out as a shared pointer to const, so callers share one copy and cannot alter it. The
 * ball's facets pass through one routine that displaces, shades and winds them.
 */
#include "game/scenes/city_meshes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "engine/render/mesh_factory.h"

namespace scenes {

using engine::Vec3;

std::shared_ptr<const engine::Mesh> crownMesh(bool far) {
    const auto make = [](bool split) {
        // An icosahedron's corners and faces, each face then split in four.
        const float t = 0.5f * (1.f + std::sqrt(5.f));
        // Corner lengths don't matter here, since lumpy normalises each point before giving it a
        // radius.
        std::vector<Vec3> corners{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
        const std::array<std::array<int, 3>, 20> faces{
            {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}}};
        // Each point pushed out or in by a little, the same wherever it is met.
        const auto lumpy = [](Vec3 p) {
            p = glm::normalize(p);
            const float bump = std::sin(p.x * 7.1f + p.y * 3.3f) * std::cos(p.z * 6.7f - p.y * 2.9f);
            // The radius stays within 0.455 to 0.545. It depends on direction alone, so
            // neighbouring facets meet without cracks.
            return p * (0.5f + 0.045f * bump);
        };
        engine::Mesh m;
        std::uint32_t face = 0;
        const auto add = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
            const Vec3 pa = lumpy(a), pb = lumpy(b), pc = lumpy(c);
            Vec3 n = glm::normalize(glm::cross(pb - pa, pc - pa));
            // The ball is centred on the origin, so the sum of the corners points outward and
            // shows whether the normal must be flipped.
            if (glm::dot(n, pa + pb + pc) < 0.f) n = -n;
            const float underside = 0.74f + 0.3f * (0.5f + 0.5f * n.y);
            // The top four bits of the wrapped product give 0 to 15, a repeatable tint from 0.94
            // to 1.06: face 0 gets 0.94, face 1 gets 9 and so 1.012.
            const float leafy = 0.94f + 0.12f * static_cast<float>((face * 2654435761u) >> 28) / 15.f;
            const Vec3 shade(underside * leafy);
            // Taken before the push, as the indices below count from it.
            const auto first = static_cast<std::uint32_t>(m.vertices.size());
            for (const Vec3& p : {pa, pb, pc}) m.vertices.push_back({p, n, shade});
            // Wound as the engine winds its own shapes: the corners turn about the outward normal.
            const bool outward = glm::dot(glm::cross(pb - pa, pc - pa), n) > 0.f;
            for (std::uint32_t i :
                 outward ? std::array<std::uint32_t, 3>{0, 1, 2} : std::array<std::uint32_t, 3>{0, 2, 1})
                m.indices.push_back(first + i);
            ++face;
        };
        for (const auto& f : faces) {
            const Vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
            if (!split) {
                add(a, b, c);
                continue;
            }
            // These midpoints lie inside the ball until add pushes them out, which is what rounds
            // the split shape.
            const Vec3 ab = 0.5f * (a + b), bc = 0.5f * (b + c), ca = 0.5f * (c + a);
            add(a, ab, ca);
            add(b, bc, ab);
            add(c, ca, bc);
            add(ab, bc, ca);
        }
        return std::make_shared<const engine::Mesh>(std::move(m));
    };
    // The first call builds both, of 80 and 20 facets, whichever is asked for.
    static const auto mesh = make(true), farMesh = make(false);
    return far ? farMesh : mesh;
}

std::shared_ptr<const engine::Mesh> gridMesh() {
    static const auto mesh = [] {
        constexpr int kColumns = 24, kRows = 12;
        const engine::Mesh cell = engine::MeshFactory::plane();
        engine::Mesh m;
        for (int i = 0; i < kColumns; ++i)
            for (int j = 0; j < kRows; ++j) {
                // Cell centres: column 0 sits at -0.5 + 0.5/24, about -0.479, and column 23 at
                // 0.479.
                const Vec3 at(-0.5f + (static_cast<float>(i) + 0.5f) / kColumns, 0.f,
                              -0.5f + (static_cast<float>(j) + 0.5f) / kRows);
                m.append(cell, glm::scale(glm::translate(engine::Mat4(1.f), at),
                                          Vec3(1.f / kColumns, 1.f, 1.f / kRows)));
            }
        return std::make_shared<const engine::Mesh>(std::move(m));
    }();
    return mesh;
}

}  // namespace scenes
