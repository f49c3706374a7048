/*
 * Holds the catalogue the UI is drawn through and reveals a translation in step with the English
 * typing.
 */
#include "engine/ui/ui_language.h"

#include "engine/ui/text_units.h"

namespace engine {

void UiLanguage::setCatalogue(std::shared_ptr<const Catalogue> catalogue, std::string code) {
    // catalogue_ must not be null, since localize() dereferences it unchecked.
    catalogue_ = catalogue ? std::move(catalogue) : std::make_shared<Catalogue>();
    code_ = std::move(code);
}

std::string UiLanguage::localizeTyped(std::string_view typed, std::string_view whole) const {
    const std::size_t wholeUnits = textUnitCount(whole);
    if (wholeUnits == 0 || typed.size() > whole.size() || whole.substr(0, typed.size()) != typed)
        return localize(typed);
    const std::string shown = localize(whole);
    // With 5 of 10 units typed, a translation of 16 shows 16 * 5 / 10 = 8; dividing first would
    // round to 0.
    return textUnitPrefix(shown, textUnitCount(shown) * textUnitCount(typed) / wholeUnits);
}

}  // namespace engine
