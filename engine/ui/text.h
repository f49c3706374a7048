#pragma once
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlign : unsigned char {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 string drawn in the element's rectangle.
class Text : public Graphic {
public:
    int fontSize = 24;  // reference pixels
    TextAlign alignment = TextAlign::MiddleCenter;
    // Drawn through the UI's catalogue; off for texts that come from outside (app names).
    bool localized = true;
    // While a message is typed in, the whole of it: the text holds a prefix of the English
    // message, and the drawer shows as large a part of the translated one.
    std::string typing;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    // Bumped on every change of the string, so the renderer can keep its rasterised copy.
    unsigned revision() const { return revision_; }

private:
    std::string text_;
    unsigned revision_ = 0;
};

}  // namespace engine
