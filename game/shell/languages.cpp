/*
 * Settles which language the game shows and hands its texts to the UI. applyStored() is the whole
 * path: chosen() reads the store or falls back to the system's locale, apply() loads the matching
 * .mo catalogue, and the text size follows. The table kAll decides which codes are accepted, so a
 * stored or system code outside it does not reach the file system. English has no catalogue and is
 * also what remains when loading fails.
 */
#include "game/shell/languages.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/ui/ui_system.h"
#include "game/shell/keys.h"

#ifndef CITYBUS_BUILD_DIR
#define CITYBUS_BUILD_DIR "."
#endif
#ifndef CITYBUS_LOCALE_DIR
#define CITYBUS_LOCALE_DIR "locale"
#endif
#ifndef CITYBUS_INSTALLED_LOCALE_DIR
#define CITYBUS_INSTALLED_LOCALE_DIR "../share/citybus/locale"
#endif

namespace languages {

namespace {
constexpr Language kAll[] = {
    {"en", "English"},
    {"es", "Español"},
    {"de", "Deutsch"},
    {"hi", "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80"},  // Hindi
};

// Gives an empty path when the link cannot be read, which defaultLocaleDir() takes as a run from
// the build.
std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe;
}

bool known(std::string_view code) {
    for (const Language& l : kAll)
        if (l.code == code) return true;
    return false;
}
}  // namespace

std::span<const Language> all() { return kAll; }

std::string fromLocale(std::string_view locale) {
    // Without a separator find_first_of gives npos and the whole text is the code. The match is
    // exact: "pt_BR" is cut to "pt", is not in the table and becomes "en".
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@:"));
    return known(code) ? std::string(code) : std::string("en");
}

std::string chosen(engine::Engine& engine, std::string_view systemLocale) {
    auto& store = engine.store();
    std::string code = store.get(keys::Language);
    // An empty or unknown stored code falls through and is overwritten below.
    if (known(code)) return code;
    code = fromLocale(systemLocale);
    store.set(keys::Language, code);
    return code;
}

void apply(engine::Engine& engine, std::string_view code) {
    engine::UiSystem* ui = engine.services().ui;
    if (!ui) return;
    if (code == "en" || !known(code)) {
        ui->language().setCatalogue(nullptr, "en");
        return;
    }
    const std::string dir =
        engine.settings().getString("LocaleDir", defaultLocaleDir(runningExecutable()).string());
    const std::string path = dir + "/" + std::string(code) + ".mo";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error = "cannot be read";
    std::optional<engine::Catalogue> catalogue;
    // Reading through streambuf iterators does not set the stream's state, so this tests whether
    // the file opened; if not, the initial error text is the one logged.
    if (in) catalogue = engine::Catalogue::fromMo(bytes, &error);
    if (!catalogue) {
        engine.log().error("Languages: " + path + " " + error + "; texts stay English");
        ui->language().setCatalogue(nullptr, "en");
        return;
    }
    ui->language().setCatalogue(std::make_shared<engine::Catalogue>(std::move(*catalogue)),
                                std::string(code));
}

void applyStored(engine::Engine& engine, std::string_view systemLocale) {
    // Qualified because the std::string argument would otherwise bring std::apply into the
    // overload choice.
    languages::apply(engine, chosen(engine, systemLocale));
    if (engine::UiSystem* ui = engine.services().ui)
        ui->language().setTextSizePercent(engine.store().get(keys::TextSize));
}

std::filesystem::path defaultLocaleDir(const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    const fs::path build = fs::path(CITYBUS_BUILD_DIR).lexically_normal();
    const fs::path where = executable.parent_path().lexically_normal();
    // An unknown executable, or one of the build's own (the game, the tests): the build's folder.
    const fs::path inside = where.lexically_relative(build);
    // The test compares path text only. With the build in /a/build, /a/build/bin/game gives "bin"
    // and counts as inside; /usr/bin/game gives "../../usr/bin" and leads to
    // /usr/share/citybus/locale by default. An empty result means the paths have no common base,
    // and must be ruled out before begin() is read.
    if (executable.empty() || (!inside.empty() && *inside.begin() != "..")) return CITYBUS_LOCALE_DIR;
    return (where / CITYBUS_INSTALLED_LOCALE_DIR).lexically_normal();
}

std::string_view step(std::string_view code, int direction) {
    const int n = static_cast<int>(std::size(kAll));
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (kAll[i].code == code) at = i;
    // The second modulo lifts negative remainders: from "en" with -1, -1 % 4 is -1, plus 4 is 3,
    // "hi". An unknown code counts as the first entry.
    return kAll[((at + direction) % n + n) % n].code;
}

}  // namespace languages
