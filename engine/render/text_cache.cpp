#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/texture_sides.h"

namespace engine {

namespace {
constexpr int kKeepFrames = 90;
}  // namespace

TextCache::TextCache() : fonts_(std::make_unique<TextFonts>()) {}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
}

bool TextCache::init(Log& log) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide_);
    return fonts_->init(log);
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       Align align, int maxHeight) {
    if (!fonts_->ready() || text.empty() || pixelSize <= 0) return nullptr;
    Key key{std::string(utf8Prefix(text, kMaxTextBytes)),
            pixelSize,
            bold,
            wrapWidth,
            static_cast<int>(align),
            maxHeight};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry made = render(std::get<0>(key), pixelSize, bold, wrapWidth, align, maxHeight);
        it = entries_.emplace(std::move(key), made).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

TextCache::Entry TextCache::render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                   Align align, int maxHeight) {
    Entry failed;
    ++rasterised_;
    // Fitted once, when the text is first rasterised at this box.
    const int fitted = maxHeight > 0 && wrapWidth > 0
                           ? fitText(*fonts_, text, pixelSize, bold, wrapWidth, maxHeight).pixelSize
                           : pixelSize;
    SDL_Surface* raw = fonts_->render(text, fitted, bold, wrapWidth, align);
    if (!raw) return failed;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return failed;
    if (maxTextureSide_ > 0 &&
        (rgba->w > maxTextureSide_ || rgba->h > maxTextureSide_)) {  // more than the GPU takes
        SDL_FreeSurface(rgba);
        return failed;
    }
    Entry e;
    e.width = rgba->w;
    e.height = rgba->h;
    const int sideX = uploadedSide(e.width), sideY = uploadedSide(e.height);
    e.u = static_cast<float>(e.width) / static_cast<float>(sideX);
    e.v = static_cast<float>(e.height) / static_cast<float>(sideY);
    // Rows tightly packed, as GL reads them; the padding is clear.
    std::vector<Uint8> pixels(static_cast<std::size_t>(sideX) * static_cast<std::size_t>(sideY) * 4);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sideX) * 4,
                   static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sideX, sideY, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Drawn texel for pixel (see UiDrawer::drawText): nearest gives the same picture as linear,
    // and a software rasteriser fetches it for a fraction of the cost.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
