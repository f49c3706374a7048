/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels. The size is first read straight from
 * the file header, and images without a readable size or with a side beyond kMaxSide are refused
 * before SDL_image allocates anything for them. What passes is decoded, converted to one pixel
 * format and copied out row by row, and the SDL surfaces are freed on each path.
 */
#include "engine/net/image_decoder.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Goes through unsigned char because a plain char may be signed, and a byte such as 0xff would
// then become negative.
unsigned byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
// Most significant byte first: the bytes 01 02 give 258.
unsigned be16(std::string_view b, std::size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
std::uint32_t be32(std::string_view b, std::size_t i) {
    return std::uint32_t(be16(b, i)) << 16 | be16(b, i + 2);
}

std::optional<ImageDecoder::Size> pngSize(std::string_view b) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), the chunk length (4), the type "IHDR" (4), and width and
    // height (4 each), so the reads below stay in range.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view(kSignature, 8) || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t w = be32(b, 16), h = be32(b, 20);
    // Such a side does not fit an int; the largest int stands in for it instead of a value that
    // wrapped to negative.
    if (w > INT32_MAX || h > INT32_MAX) return ImageDecoder::Size{INT32_MAX, INT32_MAX};
    return ImageDecoder::Size{static_cast<int>(w), static_cast<int>(h)};
}

// Walks the marker segments from the start of the file until a frame header gives the size.
// Anything malformed or cut short on the way gives no size.
std::optional<ImageDecoder::Size> jpegSize(std::string_view b) {
    if (b.size() < 4 || byteAt(b, 0) != 0xff || byteAt(b, 1) != 0xd8) return std::nullopt;
    std::size_t i = 2;
    // Four bytes are needed for a marker and its length field.
    while (i + 4 <= b.size()) {
        if (byteAt(b, i) != 0xff) return std::nullopt;
        const unsigned marker = byteAt(b, i + 1);
        if (marker == 0xff) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
            i += 2;
            continue;
        }
        const unsigned length = be16(b, i + 2);
        if (length < 2) return std::nullopt;
        // Start of frame (every kind but DHT, JPG and DAC, which share the range).
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            // From the marker, the height is at offset 5 and the width at 7, two bytes each, so
            // nine bytes must be present. Height comes first in the file.
            if (i + 9 > b.size()) return std::nullopt;
            return ImageDecoder::Size{static_cast<int>(be16(b, i + 7)), static_cast<int>(be16(b, i + 5))};
        }
        if (marker == 0xda || marker == 0xd9) return std::nullopt;  // scan data before any frame header
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 puts the next marker at 20.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageDecoder::Size> ImageDecoder::declaredSize(std::string_view bytes) {
    if (auto s = pngSize(bytes)) return s;
    return jpegSize(bytes);
}

std::optional<ImageDecoder::Image> ImageDecoder::decode(std::string_view bytes) {
    // SDL takes the size as an int, so longer input is refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    const auto declared = declaredSize(bytes);
    if (!declared || declared->width <= 0 || declared->height <= 0 || declared->width > kMaxSide ||
        declared->height > kMaxSide)
        return std::nullopt;
    // SDL reads from the caller's buffer without copying it, so the bytes must stay valid until
    // loading ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);  // closes rw
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which the plain copy
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    std::optional<Image> out;
    // The decoded surface is checked again, since its size comes from the decoder and not from the
    // header scan.
    if (rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide &&
        SDL_LockSurface(rgba) == 0) {
        Image image;
        image.width = rgba->w;
        image.height = rgba->h;
        const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
        image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
        // Rows are copied one at a time because SDL may pad them: at width 3 a row holds 12 bytes
        // of pixels, while pitch may be larger.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                        src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
        SDL_UnlockSurface(rgba);
        out = std::move(image);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
