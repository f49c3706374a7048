/*
 * Turns texts into GL textures and keeps them while they are in use. get looks a text up by its
 * content and layout, and on a miss calls render, which fits, rasterises and uploads it. Each get
 * stamps the entry with the current frame, and endFrame advances that count and drops entries left
 * unused too long. A pointer from get must therefore not be kept past endFrame or clear.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/texture_sides.h"

namespace engine {

namespace {
// An entry last used in frame 10 survives through frame 100 and goes when the count reaches 101.
constexpr int kKeepFrames = 90;
}  // namespace

TextCache::TextCache() : fonts_(std::make_unique<TextFonts>()) {}

// Deletes textures, so the GL context must still be current here.
TextCache::~TextCache() { clear(); }

bool TextCache::init(Log& log) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide_);
    return fonts_->init(log);
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       Align align, int maxHeight) {
    if (!fonts_->ready() || text.empty() || pixelSize <= 0) return nullptr;
    // The key holds the shortened text and the size asked for, not the fitted one, so a hit needs
    // no new fitting. Colour is not part of it: the pixels are white and tinted when drawn.
    Key key{std::string(utf8Prefix(text, kMaxTextBytes)),
            pixelSize,
            bold,
            wrapWidth,
            static_cast<int>(align),
            maxHeight};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // render reads the text inside the key, so the key may be moved into the map only
        // afterwards.
        Entry made = render(std::get<0>(key), pixelSize, bold, wrapWidth, align, maxHeight);
        it = entries_.emplace(std::move(key), made).first;
    }
    it->second.lastUsed = frame_;
    // A failed text is kept as an entry without a texture, so it returns null at once instead of
    // being rasterised again every frame.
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
    // On a little-endian machine this format lies in memory as R, G, B, A, the order that GL_RGBA
    // with unsigned bytes expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return failed;
    // The limit applies to the sides as uploaded, which can differ from those of the text.
    if (maxTextureSide_ > 0 && (uploadedSide(rgba->w) > maxTextureSide_ ||
                                uploadedSide(rgba->h) > maxTextureSide_)) {  // more than the GPU takes
        SDL_FreeSurface(rgba);
        return failed;
    }
    Entry e;
    // Width and height stay those of the text itself; u and v say how much of the uploaded texture
    // it covers.
    e.width = rgba->w;
    e.height = rgba->h;
    // The pixels are copied into the upload's own buffer, so the surface can be freed before
    // glTexImage2D.
    const UploadedPixels upload = uploadedPixels(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w,
                                                 rgba->h, static_cast<std::size_t>(rgba->pitch));
    SDL_FreeSurface(rgba);
    e.u = upload.u;
    e.v = upload.v;
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, upload.width, upload.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 upload.rgba.data());
    // Drawn texel for pixel (see UiDrawer::drawText): nearest gives the same picture as linear,
    // and a software rasteriser fetches it for a fraction of the cost.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e;
}

void TextCache::clear() {
    for (auto& [k, e] : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
    entries_.clear();
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries without a texture age out in the same way, which gives a failed text a new try
        // once it has gone unused.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
