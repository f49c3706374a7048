#pragma once
// Internal to engine/render.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace engine {

class Log;

// The UI's fonts, opened on demand per size: DejaVu Sans, and Noto Sans Devanagari for texts
// in that script (shaped, as SDL2_ttf is built with HarfBuzz). One font draws a whole text.
class TextFonts {
public:
    enum class Align { Left, Center, Right };
    struct Size {
        int width = 0;
        int height = 0;
    };

    TextFonts() = default;
    ~TextFonts();
    TextFonts(const TextFonts&) = delete;
    TextFonts& operator=(const TextFonts&) = delete;

    // false (and a log line) when the fonts cannot be opened.
    bool init(Log& log);
    bool ready() const { return ready_; }

    // White text on transparent, wrapped at wrapWidth pixels (0: one line); the caller frees it.
    SDL_Surface* render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    // The size render() would give, or 0x0 when the text cannot be drawn.
    Size measure(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    // The widest space-separated word on one line: wrapping never breaks a word narrower than the box.
    int widestWord(const std::string& text, int pixelSize, bool bold);

private:
    // The font for `text` at that size, opened if it is not. The one used longest ago is closed
    // past kMaxOpen: each holds its glyphs' pictures, and a scene's texts (fitted to their
    // boxes size by size) leave many sizes behind that the next scene never uses.
    TTF_Font* font(const std::string& text, int size, bool bold);

    static constexpr std::size_t kMaxOpen = 12;
    struct Open {
        TTF_Font* font = nullptr;  // null: it could not be opened
        unsigned long used = 0;
    };
    std::map<std::tuple<int, int, bool>, Open> open_;  // script, size, bold
    unsigned long uses_ = 0;
    bool ready_ = false;
};

// The pixel size at which a text fits a box of boxWidth x boxHeight pixels: on one line if down
// to 80 % of `pixelSize` does it, else wrapped, down to a floor of 60 %; `fits` false when even
// the floor does not.
struct TextFit {
    int pixelSize = 0;
    bool fits = false;
};
TextFit fitText(TextFonts& fonts, const std::string& text, int pixelSize, bool bold, int boxWidth,
                int boxHeight);

}  // namespace engine
