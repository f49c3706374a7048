#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A software rasteriser compiles a variant of a program for each mix of power-of-two and other
// sides among the textures a draw samples, so texts and pictures of every size would each
// compile a few. The UI uploads its textures with no side a power of two (a texel more where
// one would be): one variant serves them all.
constexpr int uploadedSide(int side) {
    if (side < 1 || (side & (side - 1)) != 0) return side;
    return side == 1 ? 3 : side + 1;
}

// The same, for a texture that may be at most `limit` texels wide (side <= limit): one texel
// less where one more does not fit.
constexpr int uploadedSide(int side, int limit) {
    const int wider = uploadedSide(side);
    if (wider <= limit) return wider;
    return side > 2 ? side - 1 : side;
}

// A picture as the UI uploads it: its sides made uploadedSide, the padding repeating the last
// column and row so that its edges blend as when clamped. `u` and `v` are the share of the
// upload's width and height the picture covers.
struct UploadedPixels {
    int width = 0;
    int height = 0;
    float u = 1.f;
    float v = 1.f;
    std::vector<std::uint8_t> rgba;  // rows tightly packed, top row first, as GL reads them
};
// `rows`: width x height pixels of 4 bytes, each row `pitch` bytes after the one before.
UploadedPixels uploadedPixels(const std::uint8_t* rows, int width, int height, std::size_t pitch);

}  // namespace engine
