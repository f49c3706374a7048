#include "engine/render/mesh_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

namespace {

using engine::Mesh;
using engine::MeshFactory;
using engine::Vec3;

struct Shape {
    const char* name;
    Mesh (*make)();
    Vec3 min, max;
    // True when the shape surrounds the origin, so that a triangle's centroid, read as a vector,
    // points outwards. The flat plane has no inside and is tested against up instead.
    bool closed;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

Mesh cylinder() { return MeshFactory::cylinder(); }
Mesh capsule() { return MeshFactory::capsule(); }
// A car's side view, round the origin: nose sloped, roof shorter than the floor.
Mesh prism() {
    return MeshFactory::prism(
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.1f}, {0.2f, 0.5f}, {-0.3f, 0.5f}, {-0.5f, 0.2f}});
}

// A bus roof's block, moved to stand round the origin like the others.
Mesh bevelled() {
    Mesh m;
    m.append(MeshFactory::bevelledBlock({1.f, 1.f, 1.f}, 0.2f),
             glm::translate(engine::Mat4(1.f), Vec3(0.f, -0.5f, 0.f)));
    return m;
}

// The same with its upright edges rounded.
Mesh rounded() {
    Mesh m;
    m.append(MeshFactory::bevelledBlock({1.f, 1.f, 1.f}, 0.2f, 0.3f),
             glm::translate(engine::Mat4(1.f), Vec3(0.f, -0.5f, 0.f)));
    return m;
}

class MeshShapes : public testing::TestWithParam<Shape> {};

// Every triangle faces away from the shape's centre (or up for the plane), normals are
// unit length and the bounds are the documented unit sizes.
TEST_P(MeshShapes, BoundsNormalsAndWinding) {
    const Shape& s = GetParam();
    const Mesh m = s.make();
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f) << s.name;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], s.min[k], 1e-4f) << s.name << " axis " << k;
        EXPECT_NEAR(hi[k], s.max[k], 1e-4f) << s.name << " axis " << k;
    }
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        // Points to the side from which a, b, c run counter-clockwise; its length is twice the
        // triangle's area, so a collapsed triangle has no direction to test.
        const Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) continue;  // the capsule's poles
        const Vec3 centroid = (a + b + c) / 3.f;
        const Vec3 outward = s.closed ? centroid : Vec3(0, 1, 0);
        EXPECT_GT(glm::dot(n, outward), 0.f) << s.name << " triangle " << i / 3 << " faces inwards";
        // The stored normals agree with the winding.
        EXPECT_GT(glm::dot(n, m.vertices[m.indices[i]].normal), 0.f) << s.name << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, MeshShapes,
    testing::Values(Shape{"box", &MeshFactory::box, Vec3(-0.5f), Vec3(0.5f), true},
                    Shape{"plane", &MeshFactory::plane, Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f), false},
                    Shape{"cylinder", &cylinder, Vec3(-0.5f), Vec3(0.5f), true},
                    Shape{"capsule", &capsule, Vec3(-0.5f, -1.f, -0.5f), Vec3(0.5f, 1.f, 0.5f), true},
                    Shape{"prism", &prism, Vec3(-0.5f), Vec3(0.5f), true},
                    Shape{"bevelled", &bevelled, Vec3(-0.5f), Vec3(0.5f), true},
                    Shape{"rounded", &rounded, Vec3(-0.5f), Vec3(0.5f), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The top edges are cut off, the bottom ones are not: the top face is the bevel smaller on
// every side, and a bevel deeper than the block is held to its size.
TEST(MeshBevelledBlock, CutsOnlyTheTopEdges) {
    for (const float bevel : {0.2f, 5.f}) {
        SCOPED_TRACE(bevel);
        const Mesh m = MeshFactory::bevelledBlock({2.f, 1.f, 4.f}, bevel);
        const float inset = std::min(bevel, 1.f);
        Vec3 top(0.f), bottom(0.f);  // the farthest out in x and z at each height
        for (const auto& v : m.vertices) {
            if (v.position.y > 0.999f) top = glm::max(top, glm::abs(v.position));
            if (v.position.y < 1e-4f) bottom = glm::max(bottom, glm::abs(v.position));
        }
        EXPECT_NEAR(bottom.x, 1.f, 1e-5f);
        EXPECT_NEAR(bottom.z, 2.f, 1e-5f);
        EXPECT_NEAR(top.x, 1.f - inset, 1e-5f);
        EXPECT_NEAR(top.z, 2.f - inset, 1e-5f);
    }
}

// Rounded upright edges: every point of the foot lies within the corner's circle, the farthest
// out along a diagonal as far as the circle reaches, and round a corner the light turns smoothly
// (the side's normal where the curve meets it). The top keeps the bevel's inset.
TEST(MeshBevelledBlock, RoundsTheUprightEdges) {
    const float r = 0.4f;
    const Mesh m = MeshFactory::bevelledBlock({2.f, 1.f, 4.f}, 0.1f, r);
    float diagonal = 0.f, topX = 0.f;
    for (const auto& v : m.vertices) {
        const Vec3 p = glm::abs(v.position);
        const engine::Vec2 fromCentre(std::max(p.x - (1.f - r), 0.f), std::max(p.z - (2.f - r), 0.f));
        EXPECT_LE(glm::length(fromCentre), r + 1e-4f);
        if (v.position.y < 1e-4f) diagonal = std::max(diagonal, p.x + p.z);
        if (v.position.y > 0.999f) topX = std::max(topX, p.x);
        // Along a side the normal is the side's; round a corner it points away from its circle.
        if (std::abs(v.normal.y) < 1e-4f && glm::length(fromCentre) > 1e-4f) {
            EXPECT_NEAR(glm::dot(glm::normalize(Vec3(fromCentre.x, 0.f, fromCentre.y)), glm::abs(v.normal)),
                        1.f, 1e-3f);
        }
    }
    EXPECT_NEAR(diagonal, (1.f - r) + (2.f - r) + r * std::sqrt(2.f), 1e-3f);
    EXPECT_NEAR(topX, 0.9f, 1e-4f);
}

TEST(MeshAppend, MovesPartsAndKeepsIndicesLocal) {
    Mesh m = MeshFactory::box();
    const std::size_t firstVertices = m.vertices.size();
    Mesh wheel = MeshFactory::cylinder(8);
    engine::Mat4 t(1.f);
    // glm stores columns, so t[3] is the translation: 10 along x.
    t[3] = engine::Vec4(10.f, 0.f, 0.f, 1.f);
    m.append(wheel, t);
    ASSERT_EQ(m.vertices.size(), firstVertices + wheel.vertices.size());
    EXPECT_NEAR(m.vertices[firstVertices].position.x, wheel.vertices[0].position.x + 10.f, 1e-5f);
    // Indices from 36 on are taken as the wheel's. Each must be shifted past the box's vertices,
    // or the wheel would be drawn from the box's corners.
    for (std::size_t i = 36; i < m.indices.size(); ++i) EXPECT_GE(m.indices[i], firstVertices);
}

// A box flattened along one axis to a single face (a window pane) must keep a sound normal on
// that face, and a mirrored copy must face the other way.
TEST(MeshAppend, NormalsStaySoundWhenFlattenedOrMirrored) {
    struct Case {
        const char* name;
        engine::Vec3 scale;
    };
    for (const Case c : {Case{"stretched", {4.f, 0.5f, 2.f}}, Case{"flat along x", {0.f, 2.f, 3.f}},
                         Case{"mirrored in x", {-1.f, 1.f, 1.f}}}) {
        SCOPED_TRACE(c.name);
        Mesh m;
        const Mesh box = MeshFactory::box();
        m.append(box, glm::scale(engine::Mat4(1.f), c.scale));
        for (std::size_t i = 0; i < box.vertices.size(); ++i) {
            const engine::Vec3 n = m.vertices[i].normal, was = box.vertices[i].normal;
            ASSERT_FALSE(glm::any(glm::isnan(n)));
            EXPECT_NEAR(glm::length(n), 1.f, 1e-5f);
            // Axis-aligned faces stay on their axis; a mirror turns the x faces round.
            const engine::Vec3 expected = was * engine::Vec3(c.scale.x < 0.f ? -1.f : 1.f, 1.f, 1.f);
            EXPECT_NEAR(glm::dot(n, expected), 1.f, 1e-5f);
        }
    }
}

TEST(MeshShared, OneMeshPerKindAndNoneForCustom) {
    EXPECT_EQ(MeshFactory::shared(engine::MeshKind::Box), MeshFactory::shared(engine::MeshKind::Box));
    EXPECT_NE(MeshFactory::shared(engine::MeshKind::Box), MeshFactory::shared(engine::MeshKind::Plane));
    EXPECT_EQ(MeshFactory::shared(engine::MeshKind::Custom), nullptr);
}

}  // namespace
