#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Decodes PNG and JPEG bytes (icons from the network) into 8-bit RGBA pixels.
class ImageDecoder {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
    };

    // Nothing when the bytes are not an image the decoder knows, or larger than kMaxSide.
    static std::optional<Image> decode(std::string_view bytes);

    // The width and height a PNG or JPEG header declares, read before anything is decoded, so
    // that a small file claiming a huge picture is refused instead of filling the memory.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static std::optional<Size> declaredSize(std::string_view bytes);

    static constexpr int kMaxSide = 8192;
};

}  // namespace engine
