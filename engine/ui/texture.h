#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Pixels in memory: rows top to bottom, 4 bytes per pixel (red, green, blue, alpha).
// Whoever changes the pixels bumps `revision` so the renderer uploads them again.
class Texture {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    unsigned revision = 0;

    bool valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    }
};

}  // namespace engine
