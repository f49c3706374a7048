#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kKeepFrames = 90;
}  // namespace

struct TextCache::Fonts {
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool ready = false;
    ~Fonts() {
        for (auto& [k, f] : open) TTF_CloseFont(f);
        if (ready) TTF_Quit();
    }
    TTF_Font* at(int size, bool bold) {
        auto it = open.find({size, bold});
        if (it != open.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(bold ? kBold : kRegular, size);
        open[{size, bold}] = f;
        return f;
    }
};

TextCache::TextCache() : fonts_(std::make_unique<Fonts>()) {}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
}

bool TextCache::init(Log& log) {
    if (TTF_Init() != 0) {
        log.error(std::string("Renderer: no text (SDL_ttf: ") + TTF_GetError() + ")");
        return false;
    }
    fonts_->ready = true;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide_);
    if (!fonts_->at(24, false) || !fonts_->at(24, true)) {
        log.error(std::string("Renderer: no DejaVu Sans font, texts are not drawn (") + TTF_GetError() + ")");
        return false;
    }
    return true;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) {
    if (!fonts_->ready || text.empty() || pixelSize <= 0) return nullptr;
    Key key{std::string(utf8Prefix(text, kMaxTextBytes)), pixelSize, bold, wrapWidth, static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry made = render(std::get<0>(key), pixelSize, bold, wrapWidth, align);
        it = entries_.emplace(std::move(key), made).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

TextCache::Entry TextCache::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) {
    Entry failed;
    TTF_Font* font = fonts_->at(pixelSize, bold);
    if (!font) return failed;
    TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    ++rasterised_;
    SDL_Surface* raw = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                                     : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!raw) return failed;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return failed;
    if (maxTextureSide_ > 0 && (rgba->w > maxTextureSide_ || rgba->h > maxTextureSide_)) {  // more than the GPU takes
        SDL_FreeSurface(rgba);
        return failed;
    }
    // Rows tightly packed, as GL reads them.
    std::vector<Uint8> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                   static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
    Entry e;
    e.width = rgba->w;
    e.height = rgba->h;
    SDL_FreeSurface(rgba);
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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
