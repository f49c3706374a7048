#include "game/scenes/icons.h"

#include <algorithm>
#include <array>

#include "game/scenes/picture_painter.h"

namespace kit {

namespace {
using engine::Vec2;
using engine::Vec4;

// Painted at the UI's reference pixels, from the top-left corner (a software rasteriser keeps
// every texture in main memory).
const Vec4 kWhite(1.f), kLight(0.86f, 0.86f, 0.86f, 1.f), kGroove(0.52f, 0.52f, 0.52f, 1.f);
const Vec4 kDark(0.10f, 0.11f, 0.13f, 1.f);

// 150 x 150: a plate with a lip at its foot and rubber ridges across its upper part, which
// leaves the lower part clear for the caption.
std::shared_ptr<const engine::Texture> paintPedal() {
    PicturePainter s(150, 150);
    s.roundedRect({8.f, 4.f}, {142.f, 146.f}, 22.f, kGroove);
    s.roundedRect({8.f, 4.f}, {142.f, 138.f}, 22.f, kLight);
    for (int i = 0; i < 4; ++i) {
        const float y = 18.f + 17.f * static_cast<float>(i);
        s.roundedRect({28.f, y}, {122.f, y + 8.f}, 4.f, kGroove);
        s.roundedRect({30.f, y + 8.f}, {120.f, y + 10.f}, 1.f, kWhite);
    }
    return s.finish();
}

// 90 x 90: a broad arrowhead on a short shaft.
std::shared_ptr<const engine::Texture> paintArrow(bool right) {
    PicturePainter s(90, 90);
    const auto x = [right](float v) { return right ? 90.f - v : v; };
    s.polygon(std::array<Vec2, 3>{Vec2(x(8.f), 45.f), Vec2(x(50.f), 12.f), Vec2(x(50.f), 78.f)}, kWhite);
    s.roundedRect({std::min(x(46.f), x(82.f)), 33.f}, {std::max(x(46.f), x(82.f)), 57.f}, 5.f, kWhite);
    return s.finish();
}

// 80 x 56: a horn's mouth and bell, and the sound going out of it.
std::shared_ptr<const engine::Texture> paintHorn() {
    PicturePainter s(80, 56);
    s.roundedRect({8.f, 22.f}, {24.f, 34.f}, 3.f, kWhite);
    s.polygon(std::array<Vec2, 4>{Vec2(22.f, 22.f), Vec2(44.f, 8.f), Vec2(44.f, 48.f), Vec2(22.f, 34.f)},
              kWhite);
    s.arc({46.f, 28.f}, 12.f, 5.f, -0.8f, 0.8f, kWhite);
    s.arc({46.f, 28.f}, 23.f, 5.f, -0.8f, 0.8f, kWhite);
    return s.finish();
}

// 80 x 56: a camera body with its lens.
std::shared_ptr<const engine::Texture> paintCamera() {
    PicturePainter s(80, 56);
    s.roundedRect({26.f, 6.f}, {48.f, 16.f}, 3.f, kWhite);
    s.roundedRect({10.f, 12.f}, {70.f, 50.f}, 8.f, kWhite);
    s.circle({40.f, 31.f}, 14.f, kDark);
    s.circle({40.f, 31.f}, 9.f, kWhite);
    s.circle({40.f, 31.f}, 5.f, kDark);
    s.circle({61.f, 19.f}, 3.f, kDark);
    return s.finish();
}

// 70 x 80: a shackle over a body with a keyhole.
std::shared_ptr<const engine::Texture> paintPadlock() {
    PicturePainter s(70, 80);
    s.arc({35.f, 30.f}, 17.f, 8.f, 0.f, 3.1415927f, kWhite);
    for (float x : {18.f, 52.f}) s.roundedRect({x - 4.f, 29.f}, {x + 4.f, 42.f}, 0.f, kWhite);
    s.roundedRect({8.f, 38.f}, {62.f, 78.f}, 9.f, kWhite);
    s.circle({35.f, 54.f}, 6.f, kDark);
    s.roundedRect({32.f, 55.f}, {38.f, 68.f}, 2.f, kDark);
    return s.finish();
}

template <class Paint>
std::shared_ptr<const engine::Texture> once(std::shared_ptr<const engine::Texture>& slot, Paint paint) {
    if (!slot) slot = paint();
    return slot;
}
}  // namespace

std::shared_ptr<const engine::Texture> pedalPicture() {
    static std::shared_ptr<const engine::Texture> painted;
    return once(painted, paintPedal);
}

std::shared_ptr<const engine::Texture> arrowPicture(bool right) {
    static std::shared_ptr<const engine::Texture> painted[2];
    return once(painted[right ? 1 : 0], [right] { return paintArrow(right); });
}

std::shared_ptr<const engine::Texture> hornPicture() {
    static std::shared_ptr<const engine::Texture> painted;
    return once(painted, paintHorn);
}

std::shared_ptr<const engine::Texture> cameraPicture() {
    static std::shared_ptr<const engine::Texture> painted;
    return once(painted, paintCamera);
}

std::shared_ptr<const engine::Texture> padlockPicture() {
    static std::shared_ptr<const engine::Texture> painted;
    return once(painted, paintPadlock);
}

}  // namespace kit
