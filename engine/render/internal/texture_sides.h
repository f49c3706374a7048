#pragma once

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

}  // namespace engine
