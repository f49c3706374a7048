/*
 * Writes a block of RGBA bytes, top row first, to a PNG through SDL_image.
 */
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool PngFile::write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                    std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no pixels";
        return false;
    }
    // The surface borrows the pixels, so `rgba` must outlive it. ABGR8888 names a packed value: on
    // a little-endian machine its bytes lie as R, G, B, A.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
