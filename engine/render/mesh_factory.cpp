#include "engine/render/mesh_factory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <mutex>
#include <utility>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// The corners go counter-clockwise seen from the side `n` points to, and both triangles share the
// diagonal a-c. Each quad has its own four vertices, so the box's edges stay hard.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c, d}) m.vertices.push_back({p, n});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A triangle wound about its outward normal, as quad() winds its faces.
void triangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, const Vec3& normal) {
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0.f) std::swap(b, c);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c}) m.vertices.push_back({p, normal});
    for (std::uint32_t i : {0u, 1u, 2u}) m.indices.push_back(base + i);
}

// A flat face through a, b, c, d in order round it, wound about its outward normal.
void face(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal) {
    triangle(m, a, b, c, normal);
    triangle(m, a, c, d, normal);
}

// A ring-by-ring surface of revolution around Y: profile points (radius, y) with normals.
void revolve(Mesh& m, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The last column lies on the first again, so 16 segments take 17 vertices a ring.
    const auto cols = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r < profile.size(); ++r)
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({Vec3(profile[r].x * sn, profile[r].y, profile[r].x * c),
                                  glm::normalize(Vec3(normals[r].x * sn, normals[r].y, normals[r].x * c))});
        }
    // One band between each two neighbouring rings: 2 profile points and 16 segments give 32
    // triangles. Comparing r + 1 keeps an empty profile from wrapping below zero.
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t i0 = base + r * cols + s, i1 = i0 + 1, j0 = i0 + cols, j1 = j0 + 1;
            // Rings go upwards: (i0, i1, j1) faces outwards.
            m.indices.insert(m.indices.end(), {i0, i1, j1, i0, j1, j0});
        }
}

void disc(Mesh& m, float y, float radius, bool up, int segments) {
    // The centre comes first and the segments + 1 rim points follow, so b = a + 1 exists for the
    // last segment too.
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 n(0.f, up ? 1.f : -1.f, 0.f);
    m.vertices.push_back({Vec3(0.f, y, 0.f), n});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({Vec3(radius * std::sin(a), y, radius * std::cos(a)), n});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        // The rim runs counter-clockwise seen from above, so the disc facing down swaps its order.
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}
}  // namespace

Mesh MeshFactory::box() {
    Mesh m;
    const float h = 0.5f;
    quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return m;
}

Mesh MeshFactory::prism(const std::vector<Vec2>& outline) {
    Mesh m;
    const std::size_t n = outline.size();
    if (n < 3) return m;
    Vec2 centre(0.f);
    for (const Vec2& p : outline) centre += p / static_cast<float>(n);
    const auto at = [](float x, const Vec2& p) { return Vec3(x, p.y, p.x); };
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % n];
        // The side along this edge, facing away from the centre.
        Vec3 normal = glm::normalize(Vec3(0.f, q.x - p.x, p.y - q.y));
        if (glm::dot(Vec2(normal.z, normal.y), 0.5f * (p + q) - centre) < 0.f) normal = -normal;
        face(m, at(-0.5f, p), at(0.5f, p), at(0.5f, q), at(-0.5f, q), normal);
        // The two ends, a fan round the centre.
        for (const float x : {-0.5f, 0.5f})
            triangle(m, at(x, centre), at(x, p), at(x, q), Vec3(x * 2.f, 0.f, 0.f));
    }
    return m;
}

Mesh MeshFactory::bevelledBlock(const Vec3& size, float bevel, float cornerRadius) {
    Mesh m;
    const float hx = 0.5f * size.x, hz = 0.5f * size.z, h = size.y;
    const float b = std::clamp(bevel, 0.f, std::min({hx, hz, h}));
    const float r = std::clamp(cornerRadius, 0.f, std::min(hx, hz));
    const float shoulder = h - b;
    // The plan's outline, corner by corner, each point with its outward direction; and the top's,
    // the bevel in from it (a corner sharper by as much, down to none).
    constexpr int kArc = 4;
    struct Rim {
        Vec2 at, out, top;
    };
    std::vector<Rim> rim;
    // Each corner's centre at the foot and at the top.
    std::array<Vec2, 4> foot, top;
    const std::array<Vec2, 4> signs{{{1.f, 1.f}, {-1.f, 1.f}, {-1.f, -1.f}, {1.f, -1.f}}};
    for (std::size_t c = 0; c < signs.size(); ++c) {
        foot[c] = signs[c] * Vec2(hx - r, hz - r);
        top[c] = signs[c] * (Vec2(hx - r, hz - r) - std::max(b - r, 0.f));
        for (int s = 0; s <= kArc; ++s) {
            const float a = 0.5f * kPi * (static_cast<float>(c) + static_cast<float>(s) / kArc);
            const Vec2 out(std::cos(a), std::sin(a));
            rim.push_back({foot[c] + r * out, out, top[c] + std::max(r - b, 0.f) * out});
        }
    }
    const auto at = [](const Vec2& p, float y) { return Vec3(p.x, y, p.y); };
    const float slope = 1.f / std::sqrt(2.f);
    const auto sloped = [&](const Vec2& out) { return Vec3(out.x * slope, slope, out.y * slope); };
    // A part of the side or of the slope above it, from a0 (below) and b0 (above), with normal na,
    // to a1 and b1, with nb: flat along a side, rounded round a corner.
    const auto strip = [&](const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1, const Vec3& na,
                           const Vec3& nb) {
        if (glm::length(a1 - a0) < 1e-6f && glm::length(b1 - b0) < 1e-6f) return;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({a0, na});
        m.vertices.push_back({a1, nb});
        m.vertices.push_back({b1, nb});
        m.vertices.push_back({b0, na});
        // Wound about the outward normal, as face() winds.
        const Vec3 along = glm::length(a1 - a0) > 1e-6f ? a1 - a0 : b1 - b0;
        const bool turn = glm::dot(glm::cross(along, b0 - a0), na + nb) < 0.f;
        for (std::uint32_t i : turn ? std::array<std::uint32_t, 6>{0, 2, 1, 0, 3, 2}
                                    : std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3})
            m.indices.push_back(base + i);
    };
    // Round a corner each point takes its own direction; along a side both have the side's.
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const Rim& p = rim[i];
        const Rim& q = rim[(i + 1) % rim.size()];
        strip(at(p.at, 0.f), at(q.at, 0.f), at(p.at, shoulder), at(q.at, shoulder), at(p.out, 0.f),
              at(q.out, 0.f));
        if (b > 0.f)
            strip(at(p.at, shoulder), at(q.at, shoulder), at(p.top, h), at(q.top, h), sloped(p.out),
                  sloped(q.out));
    }
    // Foot and top: the rectangle between the corners' centres, a strip along each side and a fan
    // round each corner. (A fan from the middle would be all slivers, which a rasteriser covers
    // slowly.)
    const auto cap = [&](float y, const Vec3& normal, bool upper) {
        const auto point = [&](std::size_t c, int k) {
            const Rim& p = rim[c * (kArc + 1) + static_cast<std::size_t>(k)];
            return at(upper ? p.top : p.at, y);
        };
        const auto middle = [&](std::size_t c) { return at(upper ? top[c] : foot[c], y); };
        const auto piece = [&](const Vec3& a, const Vec3& b2, const Vec3& c) {
            if (glm::length(glm::cross(b2 - a, c - a)) > 1e-9f) triangle(m, a, b2, c, normal);
        };
        piece(middle(0), middle(1), middle(2));
        piece(middle(0), middle(2), middle(3));
        for (std::size_t c = 0; c < signs.size(); ++c) {
            const std::size_t next = (c + 1) % signs.size();
            for (int k = 0; k < kArc; ++k) piece(middle(c), point(c, k), point(c, k + 1));
            piece(middle(c), point(c, kArc), point(next, 0));
            piece(middle(c), point(next, 0), middle(next));
        }
    };
    cap(0.f, {0.f, -1.f, 0.f}, false);
    cap(h, {0.f, 1.f, 0.f}, true);
    return m;
}

Mesh MeshFactory::plane() {
    Mesh m;
    quad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

Mesh MeshFactory::cylinder(int segments) {
    // Fewer than three sides would enclose no volume.
    segments = segments < 3 ? 3 : segments;
    Mesh m;
    // The side has horizontal normals and the caps bring their own rim vertices, so the edge
    // between them stays sharp.
    revolve(m, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1.f, 0.f}, {1.f, 0.f}}, segments);
    disc(m, 0.5f, 0.5f, true, segments);
    disc(m, -0.5f, 0.5f, false, segments);
    return m;
}

Mesh MeshFactory::capsule(int segments, int rings) {
    segments = segments < 3 ? 3 : segments;
    rings = rings < 1 ? 1 : rings;
    // Profile from the bottom pole to the top pole: two hemispheres of radius 0.5 joined by
    // a cylinder of height 1 (total height 2).
    std::vector<Vec2> profile, normals;
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi / 2.f + (kPi / 2.f) * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    // Angle 0 comes twice, at y = -0.5 and at y = 0.5: the band between those two rings is the
    // straight side. With rings = 4 the profile has 10 points.
    for (int i = 0; i <= rings; ++i) {
        const float a = (kPi / 2.f) * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    // The poles have radius 0; keep a hair of width so the normals stay defined.
    profile.front().x = profile.back().x = 0.f;
    normals.front() = {1e-4f, -1.f};
    normals.back() = {1e-4f, 1.f};
    Mesh m;
    revolve(m, profile, normals, segments);
    return m;
}

std::shared_ptr<const Mesh> MeshFactory::shared(MeshKind kind, bool far) {
    static std::once_flag once;
    static std::array<std::shared_ptr<const Mesh>, 8> meshes;
    std::call_once(once, [] {
        meshes[0] = meshes[4] = std::make_shared<const Mesh>(box());
        meshes[1] = std::make_shared<const Mesh>(cylinder(16));
        meshes[5] = std::make_shared<const Mesh>(cylinder(12));
        meshes[2] = meshes[6] = std::make_shared<const Mesh>(plane());
        meshes[3] = std::make_shared<const Mesh>(capsule(16, 4));
        meshes[7] = std::make_shared<const Mesh>(capsule(8, 2));
    });
    const auto i = static_cast<std::size_t>(kind);
    return i < 4 ? meshes[i + (far ? 4 : 0)] : nullptr;
}

}  // namespace engine
