#pragma once
#include <memory>
#include <span>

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
    // A convex shape through `corners`, in either turning order.
    void polygon(std::span<const engine::Vec2> corners, engine::Vec4 colour);
    // A band `width` wide along the circle of `radius`, from angle `from` to `to` (radians,
    // counter-clockwise on screen from the right), with round ends.
    void arc(engine::Vec2 centre, float radius, float width, float from, float to, engine::Vec4 colour);

    std::shared_ptr<const engine::Texture> finish();

private:
    // Lays `colour` over pixel (x, y) with this much coverage (0..1).
    void blend(int x, int y, engine::Vec4 colour, float coverage);
    // Lays `colour` over the pixels from `min` to `max` by a signed distance to the shape's
    // edge (negative inside), for a one-pixel soft edge.
    template <class Distance>
    void fill(engine::Vec2 min, engine::Vec2 max, engine::Vec4 colour, Distance outside);

    std::shared_ptr<engine::Texture> texture_;
};

}  // namespace kit
