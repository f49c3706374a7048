#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// The languages the game is written in, and the choice of one: the stored "Language", or on
// the first start the system's locale.
namespace languages {

struct Language {
    std::string_view code;  // as stored in "Language" and as the catalogue's file is named
    std::string_view name;  // in the language itself, as the settings show it
};
std::span<const Language> all();

// "de_DE.UTF-8", "es", "hi_IN" → the language's code; "en" for one the game does not have.
std::string fromLocale(std::string_view locale);
// The stored language, or on the first start the one of `systemLocale`, stored from then on.
std::string chosen(engine::Engine& engine, std::string_view systemLocale);
// Loads the catalogue of `code` into the UI (English for "en" or a missing file; logged).
void apply(engine::Engine& engine, std::string_view code);
// Applies the stored language and text size; the first start takes the system's locale.
void applyStored(engine::Engine& engine, std::string_view systemLocale);
// Where the compiled catalogues are when "LocaleDir" does not say: the build's folder for an
// executable inside the build tree, else the installed folder beside the executable's own.
std::filesystem::path defaultLocaleDir(const std::filesystem::path& executable);
// The next or previous language after `code`, wrapping around.
std::string_view step(std::string_view code, int direction);

}  // namespace languages
