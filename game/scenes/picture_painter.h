#pragma once
#include <memory>

#include "engine/core/math.h"

namespace engine {
class Texture;
}  // namespace engine

namespace kit {

// Paints a small picture into a texture: soft-edged shapes laid over one another, in pixel
// coordinates from the top-left corner. For the game's own artwork, made at start.
class PicturePainter {
public:
    PicturePainter(int width, int height);
    ~PicturePainter();

    // Rows from `top` to `bottom` fade from one colour to the other, over the full width.
    void gradient(float top, float bottom, engine::Vec4 from, engine::Vec4 to);
    void roundedRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Vec4 colour);
    void rect(engine::Vec2 min, engine::Vec2 max, engine::Vec4 colour) { roundedRect(min, max, 0.f, colour); }
    void circle(engine::Vec2 centre, float radius, engine::Vec4 colour);

    std::shared_ptr<const engine::Texture> finish();

private:
    // Lays `colour` over pixel (x, y) with this much coverage (0..1).
    void blend(int x, int y, engine::Vec4 colour, float coverage);

    std::shared_ptr<engine::Texture> texture_;
};

}  // namespace kit
