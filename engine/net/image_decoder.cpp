#include "engine/net/image_decoder.h"

#include <SDL_image.h>

#include <cstring>

namespace engine {

std::optional<ImageDecoder::Image> ImageDecoder::decode(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);  // closes rw
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    std::optional<Image> out;
    if (rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide && SDL_LockSurface(rgba) == 0) {
        Image image;
        image.width = rgba->w;
        image.height = rgba->h;
        const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
        image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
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
