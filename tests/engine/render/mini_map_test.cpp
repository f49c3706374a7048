#include "engine/render/mini_map.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    engine::Vec2 world;
    float yaw;
    bool rotate;
    engine::Vec2 expected;
};

// A 200 x 200 map at (1000, 20) showing 100 m to its edge: 1 px per metre, centre (1100, 120);
// reference coordinates have y up.
TEST(MiniMap, WorldPointsLandWhereTheDriverExpects) {
    engine::MiniMap map;
    map.screenRect = {1000.f, 20.f, 200.f, 200.f};
    map.radius = 100.f;
    const engine::Vec2 centre(50.f, 50.f);
    const Case cases[] = {
        {"centre", {50, 50}, 0, true, {1100, 120}},
        {"ahead at yaw 0 is up", {50, 80}, 0, true, {1100, 150}},
        {"right at yaw 0 is right", {70, 50}, 0, true, {1120, 120}},
        {"heading east: east is up", {80, 50}, 90, true, {1100, 150}},
        {"heading east: north is left", {50, 80}, 90, true, {1070, 120}},
        {"fixed north-up map ignores yaw", {50, 80}, 90, false, {1100, 150}},
    };
    for (const Case& c : cases) {
        map.rotateWithVehicle = c.rotate;
        const engine::Vec2 p = map.toScreen(c.world, centre, c.yaw, map.screenRect);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.what;
    }
}

// Laid out on the 1280 x 720 frame; on a wider or taller one the map keeps its distance from the
// point of the frame it is anchored to, as the UI's anchored elements do, and from the edge of
// the safe area where a notch or a home bar takes part of the screen.
TEST(MiniMap, KeepsItsPlaceFromItsAnchorOnAnyFrame) {
    engine::MiniMap map;
    map.screenRect = {1075.f, 265.f, 190.f, 190.f};
    const engine::Rect notched{{60.f, 26.7f}, {1500.f, 720.f}};  // 2340x1080 with 90,0,90,40
    const struct {
        engine::Vec2 anchor;
        engine::Rect safe;
        engine::Vec2 corner;
    } cases[] = {
        {{0.f, 0.f}, {{0.f, 0.f}, {1280.f, 720.f}}, {1075.f, 265.f}},
        {{1.f, 0.f}, {{0.f, 0.f}, {1280.f, 720.f}}, {1075.f, 265.f}},
        {{1.f, 0.f}, {{0.f, 0.f}, {1560.f, 720.f}}, {1355.f, 265.f}},  // 19.5:9: beside the right edge still
        {{1.f, 0.f}, {{0.f, 0.f}, {1280.f, 960.f}}, {1075.f, 265.f}},  // 4:3: as far from the bottom
        {{0.f, 0.f}, {{0.f, 0.f}, {1560.f, 720.f}}, {1075.f, 265.f}},  // left-anchored: stays put
        {{1.f, 1.f}, {{0.f, 0.f}, {1280.f, 960.f}}, {1075.f, 505.f}},
        {{1.f, 0.f}, notched, {1295.f, 291.7f}},  // in from the right notch, up from the home bar
        {{0.f, 0.f}, notched, {1135.f, 291.7f}},
    };
    for (const auto& c : cases) {
        map.anchor = c.anchor;
        const engine::Vec4 r = map.placedRect(c.safe);
        EXPECT_NEAR(r.x, c.corner.x, 1e-3f);
        EXPECT_NEAR(r.y, c.corner.y, 1e-3f);
        EXPECT_FLOAT_EQ(r.z, 190.f);
        // The vehicle at the centre lands in the middle of the placed map.
        const engine::Vec2 mid = map.toScreen({0.f, 0.f}, {0.f, 0.f}, 0.f, r);
        EXPECT_NEAR(mid.x, c.corner.x + 95.f, 1e-3f);
    }
}

}  // namespace
