/*
 * Stores a text's string, counting a revision only when it differs.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    ++revision_;
}

}  // namespace engine
