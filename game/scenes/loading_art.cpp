#include "game/scenes/loading_art.h"

#include <map>
#include <tuple>

#include "game/scenes/picture_painter.h"

namespace kit {

namespace {
using engine::Vec2;
using engine::Vec4;

// The badge's shapes, laid out in its reference pixels (centre origin, y up).
std::shared_ptr<const engine::Texture> paintBus(Vec4 body) {
    constexpr float kScale = 2.f;
    PicturePainter p(static_cast<int>(260 * kScale), static_cast<int>(120 * kScale));
    auto box = [&](Vec2 centre, Vec2 size, float radius, Vec4 colour) {
        // Moves from a centre origin with y up to a corner origin with y down: a wheel at y = -37
        // lands 97 below the top, or 194 pixels after scaling.
        const Vec2 c(130.f + centre.x, 60.f - centre.y);
        p.roundedRect((c - size * 0.5f) * kScale, (c + size * 0.5f) * kScale, radius * kScale, colour);
    };
    box({0.f, 8.f}, {250.f, 86.f}, 14.f, body);
    for (int i = 0; i < 4; ++i)
        box({-80.f + 46.f * static_cast<float>(i), 22.f}, {38.f, 30.f}, 6.f, Vec4(0.55f, 0.80f, 0.95f, 1.f));
    box({104.f, 8.f}, {28.f, 64.f}, 6.f, Vec4(0.35f, 0.55f, 0.70f, 1.f));
    box({0.f, -14.f}, {250.f, 10.f}, 0.f, Vec4(0.15f, 0.15f, 0.18f, 1.f));
    for (float x : {-70.f, 70.f}) {
        // A radius of half the side turns the square into a circle, for the tyre and then the
        // smaller hub on top.
        box({x, -37.f}, {44.f, 44.f}, 22.f, Vec4(0.1f, 0.1f, 0.12f, 1.f));
        box({x, -37.f}, {18.f, 18.f}, 9.f, Vec4(0.75f, 0.75f, 0.78f, 1.f));
    }
    return p.finish();
}

std::shared_ptr<const engine::Texture> paintSkyline() {
    constexpr int kW = 530, kH = 145;
    PicturePainter p(kW, kH);
    // A glow that rises from the street and fades out toward the top.
    p.gradient(0.f, 112.f, Vec4(0.16f, 0.28f, 0.50f, 0.f), Vec4(0.16f, 0.28f, 0.50f, 0.70f));
    // Towers of a few heights, with rows of lit windows.
    const Vec4 tower(0.07f, 0.10f, 0.19f, 0.95f), lit(1.f, 0.80f, 0.32f, 0.75f);
    float x = 4.f;
    unsigned h = 7u;
    while (x < kW - 20.f) {
        h = h * 1103515245u + 12345u;
        const float width = 26.f + static_cast<float>((h >> 8) % 22u);
        const float height = 34.f + static_cast<float>((h >> 16) % 60u);
        const float top = 112.f - height;
        p.roundedRect({x, top}, {x + width, 113.f}, 2.f, tower);
        for (float wy = top + 7.f; wy < 104.f; wy += 10.f)
            for (float wx = x + 5.f; wx + 5.f < x + width - 3.f; wx += 9.f)
                if (((h >> (static_cast<unsigned>(wx + wy) % 32u)) & 3u) != 0u)  // about three in four lit
                    p.rect({wx, wy}, {wx + 4.f, wy + 5.f}, lit);
        x += width + 4.f + static_cast<float>((h >> 4) % 8u);
    }
    // The street and its kerb.
    p.rect({0.f, 112.f}, {static_cast<float>(kW), 116.f}, Vec4(0.45f, 0.47f, 0.52f, 0.9f));
    p.rect({0.f, 116.f}, {static_cast<float>(kW), 140.f}, Vec4(0.12f, 0.13f, 0.16f, 0.9f));
    return p.finish();
}

// Kept while an image shows it: two panels open at once share one.
template <class Paint>
std::shared_ptr<const engine::Texture> whileHeld(std::weak_ptr<const engine::Texture>& slot, Paint paint) {
    std::shared_ptr<const engine::Texture> picture = slot.lock();
    if (!picture) slot = picture = paint();
    return picture;
}
}  // namespace

std::shared_ptr<const engine::Texture> busPicture(Vec4 body) {
    static std::map<std::tuple<float, float, float, float>, std::weak_ptr<const engine::Texture>> painted;
    return whileHeld(painted[{body.r, body.g, body.b, body.a}], [&] { return paintBus(body); });
}

std::shared_ptr<const engine::Texture> skylinePicture() {
    static std::weak_ptr<const engine::Texture> painted;
    return whileHeld(painted, paintSkyline);
}

}  // namespace kit
