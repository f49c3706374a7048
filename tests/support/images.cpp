/*
 * Produces small in-memory PNG or JPEG files filled with a single colour. Both public functions go
 * through one encoder, which paints an SDL surface, lets SDL_image write it into a string and
 * trims that string to the bytes written; a failed step throws std::runtime_error.
 */
#include "tests/support/images.h"

#include <SDL_image.h>

#include <stdexcept>

namespace testsupport {

namespace {
std::string encode(int width, int height, std::uint32_t rgba, bool png) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("surface");
    // The colour reads as 0xRRGGBBAA: 0xff0000ff is opaque red.
    const Uint32 pixel =
        SDL_MapRGBA(s->format, (rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
    SDL_FillRect(s, nullptr, pixel);
    // Room for the raw pixels plus 4096 bytes of format overhead, since the memory stream cannot
    // grow: 8 x 8 gives 256 + 4096 = 4352.
    std::string out(static_cast<std::size_t>(width * height * 4 + 4096), '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    const int rc = png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 95);
    // The stream position is the encoded length, so it has to be read before the close.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0 || size <= 0) throw std::runtime_error("encode failed");
    out.resize(static_cast<std::size_t>(size));
    return out;
}
}  // namespace

std::string makePng(int width, int height, std::uint32_t rgba) { return encode(width, height, rgba, true); }
std::string makeJpeg(int width, int height, std::uint32_t rgba) { return encode(width, height, rgba, false); }

}  // namespace testsupport
