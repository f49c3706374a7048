#include "game/scenes/light_falloff.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>

#include "game/effects/soft_disc.h"

namespace scenes {

namespace {

using engine::Mesh;
using engine::Vec3;

constexpr Vec3 kUp{0.f, 1.f, 0.f};

}  // namespace

std::shared_ptr<const Mesh> poolOfLight(bool far) {
    // A lamp's light falls off fast, then lingers at the rim.
    static constexpr std::array<DiscRing, 5> kRings{
        {{0.f, 1.f}, {0.3f, 0.78f}, {0.6f, 0.42f}, {0.85f, 0.15f}, {1.f, 0.f}}};
    static const auto mesh = std::make_shared<const Mesh>(softDisc(kRings, 20));
    static const auto farMesh = std::make_shared<const Mesh>(softDisc(kRings, 8));
    return far ? farMesh : mesh;
}

std::shared_ptr<const Mesh> beamOfLight(float nearWidth, float farWidth, float reach) {
    // Along the beam (share of the reach) and across it (share of the half width there).
    constexpr std::array<float, 6> kAlong{0.f, 0.12f, 0.3f, 0.5f, 0.72f, 1.f};
    // The peak lies at 0.12 of the reach, not at the very start, and the last entry is 0 so the
    // far end has no hard edge.
    constexpr std::array<float, 6> kAlongStrength{0.85f, 1.f, 0.8f, 0.5f, 0.22f, 0.f};
    constexpr std::array<float, 7> kAcross{-1.f, -0.55f, -0.2f, 0.f, 0.2f, 0.55f, 1.f};
    constexpr std::array<float, 7> kAcrossStrength{0.f, 0.55f, 0.92f, 1.f, 0.92f, 0.55f, 0.f};
    Mesh m;
    for (std::size_t i = 0; i < kAcross.size(); ++i)
        for (std::size_t j = 0; j < kAlong.size(); ++j) {
            // With widths 2 and 6 and a reach of 10, the row at 0.5 is 4 wide, so half is 2; the
            // vertex at 0.55 across lands at x = 1.1, z = 5 with strength 0.55 x 0.5 = 0.275.
            const float half = 0.5f * glm::mix(nearWidth, farWidth, kAlong[j]);
            m.vertices.push_back({Vec3(kAcross[i] * half, 0.f, kAlong[j] * reach), kUp,
                                  Vec3(kAcrossStrength[i] * kAlongStrength[j])});
        }
    // Matches the push order above, where `j` runs fastest: at(1, 0) is 6.
    const auto at = [&](std::size_t i, std::size_t j) {
        return static_cast<std::uint32_t>(i * kAlong.size() + j);
    };
    // Each cell from its left near corner: left far, right far; then right far, right near.
    for (std::size_t i = 0; i + 1 < kAcross.size(); ++i)
        for (std::size_t j = 0; j + 1 < kAlong.size(); ++j)
            m.indices.insert(m.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                               at(i + 1, j + 1), at(i + 1, j)});
    return std::make_shared<const Mesh>(std::move(m));
}

std::shared_ptr<const Mesh> shadeLight(const Mesh& strengths, const Vec3& light) {
    auto m = std::make_shared<Mesh>(strengths);
    for (engine::MeshVertex& v : m->vertices) v.color = light * v.color.r;
    return m;
}

}  // namespace scenes
