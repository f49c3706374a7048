/*
 * Paints a steering wheel pixel by pixel into a texture and shows it through the object's Image.
 * awake() makes the texture, paints it upright and hands it to a sprite; update() repaints that
 * same texture when the control's angle has moved far enough. Shapes are described by their
 * distance from each pixel, in a square running from -1 to 1, and laid over one another from the
 * hub outwards.
 */
#include "game/drive/wheel_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "engine/vehicle/steering_wheel_control.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

// Distance from point p to the segment a-b.
float toSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // t is where p falls along the segment, held to its ends, which gives the spokes round tips.
    // The two ends must differ, or this divides by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// 1 inside a shape whose edge is at signed distance d (negative inside), smoothed over a pixel.
float cover(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.f, 1.f); }

}  // namespace

void WheelPicture::paint(engine::Texture& texture, float degrees) {
    texture.width = texture.height = kSize;
    texture.rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    // The picture is 2 units wide, so a pixel is 2 / 192, about 0.0104.
    const float pixel = 2.f / kSize;
    // Clockwise on screen; rows run top to bottom, so y grows downward here.
    const float a = degrees * 3.14159265f / 180.f;
    const float s = std::sin(a), c = std::cos(a);
    // At 90 degrees the top mark (0, -0.86) turns to (0.86, 0), the right side, which is clockwise
    // with y pointing down.
    auto turned = [&](float x, float y) { return std::pair<float, float>{x * c - y * s, x * s + y * c}; };
    const auto [mx, my] = turned(0.f, -0.86f);          // the mark at the top of the rim
    const float spokeAngles[3] = {-90.f, 90.f, 180.f};  // left, right, down (degrees from up)
    const Rgba rim{0.16f, 0.17f, 0.19f, 1.f}, spoke{0.30f, 0.32f, 0.36f, 1.f}, mark{1.f, 0.80f, 0.12f, 1.f};
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Samples the middle of the pixel: column 0 lies at about -0.995.
            const float x = (static_cast<float>(px) + 0.5f) * pixel - 1.f,
                        y = (static_cast<float>(py) + 0.5f) * pixel - 1.f;
            const float r = std::hypot(x, y);
            Rgba out{0.f, 0.f, 0.f, 0.f};
            // Blends a colour over what is there: k of 0 leaves it, 1 replaces it. Later calls
            // therefore cover earlier ones, so the mark must come last to show on the rim.
            auto over = [&](const Rgba& colour, float k) {
                out = {out.r + (colour.r - out.r) * k, out.g + (colour.g - out.g) * k,
                       out.b + (colour.b - out.b) * k, out.a + (colour.a - out.a) * k};
            };
            over(spoke, cover(std::fabs(r - 0.0f) - 0.2f, pixel));  // hub
            for (float sa : spokeAngles) {
                const float rad = sa * 3.14159265f / 180.f;
                // Spokes end at 0.8, within the rim's band, so the rim hides their tips.
                const auto [ex, ey] = turned(std::sin(rad) * 0.8f, -std::cos(rad) * 0.8f);
                over(spoke, cover(toSegment(x, y, 0.f, 0.f, ex, ey) - 0.09f, pixel));
            }
            // A band 0.12 to either side of 0.86, from 0.74 to 0.98, which stays inside the
            // texture's edge.
            over(rim, cover(std::fabs(r - 0.86f) - 0.12f, pixel));
            over(mark, cover(std::hypot(x - mx, y - my) - 0.1f, pixel));
            std::uint8_t* p =
                &texture.rgba[(static_cast<std::size_t>(py) * kSize + static_cast<std::size_t>(px)) * 4];
            p[0] = static_cast<std::uint8_t>(std::lround(out.r * 255.f));
            p[1] = static_cast<std::uint8_t>(std::lround(out.g * 255.f));
            p[2] = static_cast<std::uint8_t>(std::lround(out.b * 255.f));
            p[3] = static_cast<std::uint8_t>(std::lround(out.a * 255.f));
        }
    // Raised after the pixels are written, so each repaint has its own revision.
    ++texture.revision;
}

void WheelPicture::awake() {
    texture_ = std::make_shared<engine::Texture>();
    paint(*texture_, 0.f);
    shown_ = 0.f;
    if (auto* image = object().get<engine::Image>()) {
        image->sprite = engine::Sprite::fromTexture(texture_);
        image->colour = engine::Vec4(1.f);
    }
}

void WheelPicture::update() {
    const auto* control = object().get<engine::SteeringWheelControl>();
    if (!control || !texture_) return;
    // Half a degree is below what a thumb can see; repainting is not free.
    if (std::fabs(control->angle() - shown_) < 0.5f) return;
    shown_ = control->angle();
    paint(*texture_, shown_);
}
