#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/plural_rule.h"

namespace engine {

// One language's translations, keyed by the English text, read from a compiled gettext
// catalogue (.mo). A text without a translation stays English.
//
// Texts with numbers in them ("120 sec to Drop") are found through entries whose English
// text has %d where the numbers stand ("%d sec to Drop"); the numbers go back in, in order,
// or where the translation puts them with %1$d, %2$d. An entry with plural forms chooses its
// form by the first number.
class Catalogue {
public:
    Catalogue() = default;

    // nullopt, with the reason in `error`, for bytes that are not a well-formed catalogue.
    static std::optional<Catalogue> fromMo(std::string_view bytes, std::string* error = nullptr);

    // The translation of an exact English text, or the text itself.
    std::string translate(std::string_view english) const;
    // The form for a count of an entry with plural forms; English rules (one / other) without one.
    std::string translatePlural(std::string_view singular, std::string_view plural, unsigned long n) const;
    // What a player reads for a text drawn on screen: exact entry, else a numbers pattern, else the text.
    std::string localize(std::string_view text) const;

    // Whether localize() finds an entry for the text (exactly or by its numbers pattern).
    bool covers(std::string_view text) const;

    std::size_t size() const { return entries_.size(); }
    const PluralRule& pluralRule() const { return rule_; }

private:
    struct Entry {
        std::vector<std::string> forms;  // one, or one per plural form
        bool plural = false;
    };
    const Entry* find(std::string_view english) const;
    std::string pick(const Entry& entry, unsigned long n) const;

    std::map<std::string, Entry, std::less<>> entries_;
    PluralRule rule_;
};

}  // namespace engine
