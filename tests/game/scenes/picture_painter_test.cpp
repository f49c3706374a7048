#include "game/scenes/picture_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/ui/texture.h"

namespace {

using engine::Vec2;
using engine::Vec4;

int alphaAt(const engine::Texture& t, float x, float y) {
    const auto i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    return t.rgba[i + 3];
}

struct Probe {
    const char* what;
    Vec2 at;
    int lowest, highest;  // the alpha it must have
};

void expectAlphas(const engine::Texture& t, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        const int a = alphaAt(t, p.at.x, p.at.y);
        EXPECT_GE(a, p.lowest) << p.what;
        EXPECT_LE(a, p.highest) << p.what;
    }
}

// A triangle covers what lies inside its edges, whichever way its corners turn, with a soft
// pixel along each edge.
TEST(PicturePainter, PolygonCoversItsInsideInEitherTurningOrder) {
    const std::array<Vec2, 3> clockwise{Vec2(10.f, 10.f), Vec2(50.f, 10.f), Vec2(10.f, 50.f)};
    const std::array<Vec2, 3> counter{clockwise[0], clockwise[2], clockwise[1]};
    for (const auto& corners : {clockwise, counter}) {
        kit::PicturePainter p(64, 64);
        p.polygon(corners, Vec4(1.f));
        const auto t = p.finish();
        expectAlphas(*t, {{"inside", {20.f, 20.f}, 255, 255},
                          {"beyond the slanted edge", {40.f, 40.f}, 0, 0},
                          {"left of it", {5.f, 30.f}, 0, 0},
                          {"the pixel whose centre the slanted edge crosses", {29.f, 30.f}, 96, 160}});
    }
}

// An arc covers its band between its two angles (counter-clockwise on screen from the right) and
// ends round; the rest of the circle and its middle stay clear.
TEST(PicturePainter, ArcCoversItsBandBetweenItsAnglesWithRoundEnds) {
    kit::PicturePainter p(100, 100);
    const Vec2 centre(50.f, 50.f);
    p.arc(centre, 30.f, 8.f, 0.2f, 1.2f, Vec4(1.f));
    const auto t = p.finish();
    const auto on = [&](float angle, float radius) {
        return centre + radius * Vec2(std::cos(angle), -std::sin(angle)) - Vec2(0.5f);
    };
    expectAlphas(*t, {{"on the band, up and to the right", on(0.7f, 30.f), 255, 255},
                      {"its mirror below the right", on(-0.7f, 30.f), 0, 0},
                      {"the round end, past the last angle", on(1.2f + 2.f / 30.f, 30.f), 200, 255},
                      {"past the round end", on(1.2f + 6.f / 30.f, 30.f), 0, 0},
                      {"the circle's far side", on(3.9f, 30.f), 0, 0},
                      {"inside the band", on(0.7f, 24.f), 0, 0},
                      {"the middle", centre, 0, 0}});
}

}  // namespace
