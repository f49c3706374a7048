/*
 * Copies a picture into a tightly packed RGBA buffer with the sides that uploadedSide gives, and
 * reports in u and v the share it fills. Width and height must be at least 1; pitch may exceed
 * width * 4.
 */
#include "engine/render/texture_sides.h"

#include <algorithm>

namespace engine {

UploadedPixels uploadedPixels(const std::uint8_t* rows, int width, int height, std::size_t pitch) {
    UploadedPixels out;
    out.width = uploadedSide(width);
    out.height = uploadedSide(height);
    out.u = static_cast<float>(width) / static_cast<float>(out.width);
    out.v = static_cast<float>(height) / static_cast<float>(out.height);
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(rowBytes * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* from = rows + static_cast<std::size_t>(std::min(y, height - 1)) * pitch;
        std::uint8_t* to = out.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        std::copy_n(from, static_cast<std::size_t>(width) * 4, to);
        // Repeats the last pixel, as min does for the last row, so linear filtering at the edge
        // blends in no foreign colour.
        for (int x = width; x < out.width; ++x) std::copy_n(from + (width - 1) * 4, 4, to + x * 4);
    }
    return out;
}

}  // namespace engine
