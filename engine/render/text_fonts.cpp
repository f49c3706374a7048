/*
 * Opens fonts on demand and uses them to rasterise, measure and fit texts. font picks the file by
 * script, size and weight and holds a limited number open; render and widestWord go through it,
 * and measure goes through render. init must succeed before any text comes out, since render
 * returns null and widestWord returns 0 until then. fitText sits on top and looks for the largest
 * size it tries at which a text fits its box.
 */
#include "engine/render/text_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr const char* kLatin[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr const char* kDevanagari[2] = {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
                                        "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"};
// Shares of the asked size below which fitText does not shrink: kFloor for wrapped text, and the
// higher kOneLineFloor for keeping it on one line.
constexpr float kFloor = 0.6f;
constexpr float kOneLineFloor = 0.8f;

// U+0900..U+097F is E0 A4 80 .. E0 A5 BF in UTF-8.
bool hasDevanagari(const std::string& text) {
    // In valid UTF-8 the byte E0 only starts a character, so two bytes settle it. The casts matter
    // where char is signed, as E0 would be negative there. One match is enough to send the whole
    // text to the Devanagari font.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xE0 && (static_cast<unsigned char>(text[i + 1]) == 0xA4 ||
                                                            static_cast<unsigned char>(text[i + 1]) == 0xA5))
            return true;
    return false;
}
}  // namespace

TextFonts::~TextFonts() {
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [k, o] : open_)
        if (o.font) TTF_CloseFont(o.font);
    if (ready_) TTF_Quit();
}

bool TextFonts::init(Log& log) {
    if (TTF_Init() != 0) {
        log.error(std::string("Renderer: no text (SDL_ttf: ") + TTF_GetError() + ")");
        return false;
    }
    ready_ = true;
    if (!font("", 24, false) || !font("", 24, true)) {
        log.error(std::string("Renderer: no DejaVu Sans font, texts are not drawn (") + TTF_GetError() + ")");
        ready_ = false;
        TTF_Quit();
        return false;
    }
    // Hindi texts need it; without it they show as boxes, everything else still draws.
    if (!font("\xE0\xA4\x85", 24, false))
        log.warning(std::string("Renderer: no Noto Sans Devanagari font, Hindi texts draw as boxes (") +
                    TTF_GetError() + ")");
    return true;
}

// The font returned stays owned by open_, and a later call with another key may close it, so use
// it at once and do not store it.
TTF_Font* TextFonts::font(const std::string& text, int size, bool bold) {
    const int script = hasDevanagari(text) ? 1 : 0;
    const auto key = std::make_tuple(script, size, bold);
    auto it = open_.find(key);
    if (it != open_.end()) {
        it->second.used = ++uses_;
        // A null font records a file that did not open, so the disk is not tried again on each
        // call. Devanagari then falls back to the Latin font; the empty text selects script 0, so
        // this recurses once at most.
        return it->second.font ? it->second.font : (script ? font("", size, bold) : nullptr);
    }
    if (open_.size() >= kMaxOpen) {
        // When the table is full, the font with the lowest use count stamp, the one unused for
        // longest, makes room.
        const auto oldest = std::min_element(open_.begin(), open_.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    TTF_Font* f = TTF_OpenFont((script ? kDevanagari : kLatin)[bold ? 1 : 0], size);
    if (f && script) TTF_SetFontScriptName(f, "Deva");
    open_[key] = {f, ++uses_};
    if (!f && script) return font("", size, bold);
    return f;
}

SDL_Surface* TextFonts::render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                               Align align) {
    if (!ready_ || text.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* f = font(text, pixelSize, bold);
    if (!f) return nullptr;
    // The alignment is stored in the font, which is shared between calls, so it is set before
    // every render.
    TTF_SetFontWrappedAlign(f, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                        : TTF_WRAPPED_ALIGN_RIGHT);
    // White lets the drawing colour tint the result. The caller owns the surface and must free it.
    const SDL_Color white{255, 255, 255, 255};
    return wrapWidth > 0
               ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
               : TTF_RenderUTF8_Blended(f, text.c_str(), white);
}

// Rasterises the text and throws the picture away, so the size includes the real line breaks, but
// each call costs a full render.
TextFonts::Size TextFonts::measure(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    SDL_Surface* s = render(text, pixelSize, bold, wrapWidth, Align::Left);
    if (!s) return {};
    const Size size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

int TextFonts::widestWord(const std::string& text, int pixelSize, bool bold) {
    if (!ready_ || pixelSize <= 0) return 0;
    TTF_Font* f = font(text, pixelSize, bold);
    if (!f) return 0;
    int widest = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find_first_of(" \n", from);
        if (to == std::string::npos) to = text.size();
        // Several spaces in a row give empty words, which are skipped.
        if (to > from) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, text.substr(from, to - from).c_str(), &w, &h) == 0)
                widest = std::max(widest, w);
        }
        from = to + 1;
    }
    return widest;
}

TextFit fitText(TextFonts& fonts, const std::string& text, int pixelSize, bool bold, int boxWidth,
                int boxHeight) {
    // For size 48 the step is 3. One line is tried at 48, 45, 42 and 39, as the floor is 38; then
    // wrapped text runs from 48 down to 30 and last at its floor, 29.
    const int step = std::max(1, pixelSize / 16);
    // A label a little smaller reads better than one broken over two lines.
    const int oneLineFloor =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * kOneLineFloor)));
    for (int px = pixelSize; px >= oneLineFloor; px -= step) {
        const TextFonts::Size s = fonts.measure(text, px, bold, 0);
        if (s.width <= boxWidth && s.height <= boxHeight) return {px, true};
    }
    const int floor = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * kFloor)));
    // Clamping to the floor makes sure that size is tried and that the loop ends.
    for (int px = pixelSize;; px = std::max(floor, px - step)) {
        const TextFonts::Size s = fonts.measure(text, px, bold, boxWidth);
        // The height alone does not show a single word wider than the box, so the widest word is
        // checked too.
        if (s.height <= boxHeight && fonts.widestWord(text, px, bold) <= boxWidth) return {px, true};
        // Nothing fitted: the smallest size is returned with false, and the text may overflow.
        if (px == floor) return {px, false};
    }
}

}  // namespace engine
