#include "engine/render/point_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

using engine::Vec3;

struct NearestLights : testing::Test {
    engine::Engine e{engine::Engine::Config{}};
    engine::Scene& scene = e.scenes().active();
    std::vector<engine::PointLight*> lights;
    engine::PointLight& add(const Vec3& at, float intensity = 1.f, float range = 10.f) {
        auto& o = scene.create("Lamp");
        o.transform().setPosition(at);
        auto& l = o.add<engine::PointLight>();
        l.color = Vec3(1.f, 0.5f, 0.25f);
        l.intensity = intensity;
        l.range = range;
        lights.push_back(&l);
        return l;
    }
};

TEST_F(NearestLights, FewerThanAskedShineFullyAndDarkOnesDoNotCount) {
    add({3.f, 6.f, 0.f}, 2.f);
    add({-1.f, 6.f, 0.f}, 0.f);      // off
    add({0.f, 6.f, 1.f}, 1.f, 0.f);  // reaches nothing
    add({0.f, 6.f, -20.f}, 1.f, 8.f);
    const auto shining = engine::nearestLights(lights, Vec3(0.f, 1.f, 0.f), 4);
    ASSERT_EQ(shining.size(), 2u);
    EXPECT_FLOAT_EQ(shining[0].position.x, 3.f) << "nearest first";
    EXPECT_FLOAT_EQ(shining[0].color.r, 2.f) << "its colour times its intensity, unfaded";
    EXPECT_FLOAT_EQ(shining[0].color.b, 0.5f);
    EXPECT_FLOAT_EQ(shining[1].position.z, -20.f);
    EXPECT_FLOAT_EQ(shining[1].range, 8.f);
    EXPECT_TRUE(engine::nearestLights({}, Vec3(0.f), 4).empty());
}

// Driving down a street of lamps, four at a time shine: none may jump on or off as the nearest
// four change, and none beyond the four may shine at all.
TEST_F(NearestLights, AStreetOfLampsFadesInAndOutWithoutAJump) {
    for (int i = 0; i < 10; ++i) add({17.f * static_cast<float>(i), 6.5f, i % 2 ? 6.f : -6.f});
    std::map<float, float> before;  // by a lamp's x: how bright it shone the step before
    bool first = true;
    for (float x = -20.f; x < 180.f; x += 0.25f) {
        const auto shining = engine::nearestLights(lights, Vec3(x, 1.f, 0.f), 4);
        ASSERT_EQ(shining.size(), 4u);
        std::map<float, float> now;
        for (const auto& l : shining) now[l.position.x] = l.color.r;
        for (engine::PointLight* l : lights) {
            const float lx = l->transform().position().x;
            const float was = before.count(lx) ? before[lx] : 0.f, is = now.count(lx) ? now[lx] : 0.f;
            if (!first) {
                EXPECT_LT(std::abs(is - was), 0.1f) << "the lamp at " << lx << ", driving past " << x;
            }
        }
        before = now;
        first = false;
    }
}

}  // namespace
