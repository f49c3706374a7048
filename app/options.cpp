/*
 * Turns the command line into an Options value, or into one line of error text. parseOptions walks
 * argv once, testing values as it meets them and stopping at the first wrong one. Rules that join
 * several options wait until the walk is over, so the order of those options does not matter. Help
 * and version are only flagged here and printed by the caller, which is why a wrong option beside
 * --help is still refused.
 */
#include "app/options.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/printable.h"
#include "app/setting_rules.h"
#include "game/content/bus_catalog.h"
#include "game/content/level_table.h"
#include "game/scenes/scene_list.h"

namespace app {

namespace {
// Succeeds only when the whole text is one number that fits T. from_chars skips no spaces and
// takes no leading plus, and for an unsigned T no minus either. "12x" stops at the x and is
// refused, but `out` already holds 12 by then, so callers must not use it after a false.
template <class T>
bool number(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "<option> takes <what>, not "<value>"": the one line a wrong value earns.
std::string takes(std::string_view option, std::string_view what, std::string_view value) {
    // Only the value comes from the user, so only it goes through printable.
    return std::string(option) + " takes " + std::string(what) + ", not \"" + printable(value) + "\"";
}

// The separator goes in front of each name but the first, giving "A", "B" with no trailing comma.
std::string sceneList() {
    std::string out;
    for (std::string_view name : scenes::sceneNames())
        out += (out.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return out;
}

// The match is exact, including case and spaces.
bool isScene(std::string_view name) {
    for (std::string_view known : scenes::sceneNames())
        if (known == name) return true;
    return false;
}

// The screenshot is written at the end of the run: a folder it cannot go into is known now.
bool writableFolderOf(std::string_view file) {
    std::error_code ec;
    const std::filesystem::path path(file);
    // A path ending in a slash has no file name, and an existing folder cannot be written as a
    // file. The error_code overload reports a failed lookup as false instead of throwing.
    if (path.filename().empty() || std::filesystem::is_directory(path, ec)) return false;
    // A bare name such as shot.png has no parent path, so the current folder is the one tested.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A missing folder is refused, not created. Only the folder's write permission is tested, not
    // that of a file already there.
    return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}
}  // namespace

// The text is written by hand and nothing ties it to the parser: a new option needs both a line
// here and a branch in parseOptions.
std::string usage() {
    return "usage: citybus [options]\n"
           "  --help                 this list\n"
           "  --version              the game's version\n"
           "  --headless             no window, no audio; a fixed clock of 60 frames per second\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of real time\n"
           "  --data-dir DIR         where the saved store and caches live\n"
           "                         (default $XDG_DATA_HOME/citybus, else ~/.local/share/citybus)\n"
           "  --seed N               seed of the game's random numbers, to repeat a run\n"
           "                         (default: a fresh seed each launch, written to the log)\n"
           "  --scene NAME           start in that scene instead of the splash\n"
           "  --level N              write \"Level\" and start in \"Game Play\"\n"
           "  --bus N                write \"Vehicle\" and start in \"Game Play\"\n"
           "  --autoplay             the player bot plays\n"
           "  --script FILE          scripted play (see docs/scripting.md)\n"
           "  --screenshot FILE      write a PNG of the last frame drawn\n"
           "  --platform P           android, iphone or desktop (simulated running platform)\n"
           "  --offline              the internet is not reachable\n"
           "  --window WxH           the window's size in pixels (default 1280x720; any shape)\n"
           "  --fullscreen           fill the screen\n"
           "  --safe-area L,T,R,B    pixels a notch, rounded corners or a home bar take from the\n"
           "                         left, top, right and bottom edges; the UI keeps clear of them\n"
           "  --setting KEY=VALUE    any setting (addresses, ad ids, fill rates, AdsStatus, Traffic)\n"
           "  --warm-up              fill the graphics driver's program cache in a hidden window,\n"
           "                         every scene at every quality level, then quit (a start with a\n"
           "                         new driver or build runs this itself in the background)\n";
}

std::string versionLine() { return std::string("citybus ") + CITYBUS_VERSION + "\n"; }

// An empty variable counts as unset, otherwise an empty XDG_DATA_HOME would give "/citybus" at the
// root. With HOME=/home/player alone the result is /home/player/.local/share/citybus; with neither
// variable it is a folder relative to the current one.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/citybus";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/citybus";
    return "citybus-data";
}

// "L,T,R,B": four whole numbers of pixels, each 0 to 16384.
bool insets(std::string_view v, std::array<int, 4>& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The last piece takes all the text that is left, so a fifth number fails: "1,2,3,4,5"
        // ends with "4,5", which number refuses. With too few, as in "90,0,90", the third piece
        // finds no comma and fails.
        const std::size_t comma = i + 1 < out.size() ? v.find(',') : v.size();
        if (comma == std::string_view::npos || !number(v.substr(0, comma), out[i]) || out[i] < 0 ||
            out[i] > 16384)
            return false;
        // The last piece has no comma after it, so comma + 1 would run one past the end without
        // the min.
        v.remove_prefix(std::min(comma + 1, v.size()));
    }
    return true;
}

// `error` must be empty on entry, since the --seed branch reads it to see whether a message was
// already set. On nullopt it holds the message and the half-filled Options is dropped. A
// single-valued option given twice keeps its last value.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    std::optional<std::string_view> safeArea;  // checked once the window's size is known
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next word whatever it looks like: "--scene --headless" makes "--headless" the
        // scene name. Moving `i` on keeps the loop from reading the value as an option. The view
        // points into argv, so it stays valid after the loop, as safeArea needs.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = printable(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--warm-up") {
            o.warmUp = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x; in "1280x720x2" the height is then "720x2", which number
            // refuses.
            const std::size_t x = v.find('x');
            if (x == std::string_view::npos || !number(v.substr(0, x), o.windowWidth) ||
                !number(v.substr(x + 1), o.windowHeight) || o.windowWidth < 16 || o.windowHeight < 16 ||
                o.windowWidth > 16384 || o.windowHeight > 16384) {
                // The comma operator stores the message first and then returns nullopt; the other
                // refusals use the same form.
                return error = takes(a, "WIDTHxHEIGHT, each 16 to 16384 pixels (e.g. 2340x1080)", v),
                       std::nullopt;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            safeArea = v;
        } else if (a == "--frames") {
            std::uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!number(v, n)) return error = takes(a, "a whole number of frames", v), std::nullopt;
            o.frames = n;
        } else if (a == "--seconds") {
            double d = 0.0;
            if (!value(v)) return std::nullopt;
            // from_chars reads "inf" and "nan" as numbers, so the finite test has to turn them
            // away.
            if (!number(v, d) || !std::isfinite(d) || d < 0)
                return error = takes(a, "a number of seconds, 0 or more", v), std::nullopt;
            o.seconds = d;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            // Two failures meet here: a missing value has already set its own message, which is
            // kept, while a malformed number leaves `error` empty and gets this one.
            if (!value(v) || !number(v, n))
                return error.empty() ? (error = "--seed needs a number", std::nullopt) : std::nullopt;
            o.seed = n;
        } else if (a == "--level" || a == "--bus") {
            // Both options count from 1 and differ only in their upper bound and the field they
            // fill, so one branch serves them.
            const bool level = a == "--level";
            const int count = level ? content::kLevelCount : content::BusCatalog::kCount;
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!number(v, n) || n < 1 || n > count)
                return error = takes(a,
                                     (level ? "a level number from 1 to " : "a bus number from 1 to ") +
                                         std::to_string(count),
                                     v),
                       std::nullopt;
            (level ? o.level : o.bus) = n;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // A database address would open a store that is never saved, or one somewhere else.
            if (v.empty() || v.starts_with("file:"))
                return error = takes(a, "a folder path", v), std::nullopt;
            o.dataDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            if (!isScene(v)) return error = takes(a, "one of " + sceneList(), v), std::nullopt;
            o.scene = v;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (!writableFolderOf(v))
                return error = takes(a, "a file path in a folder that can be written", v), std::nullopt;
            o.screenshot = v;
        } else if (a == "--platform") {
            if (!value(v)) return std::nullopt;
            if (v != "android" && v != "iphone" && v != "desktop")
                return error = takes(a, "android, iphone or desktop", v), std::nullopt;
            o.platform = v;
        } else if (a == "--setting") {
            if (!value(v)) return std::nullopt;
            // Splits at the first equals sign, so the value may hold more of them: "a=b=c" is key
            // "a" with value "b=c". An empty key is refused here, while an empty value goes on to
            // SettingRules.
            const std::size_t eq = v.find('=');
            if (eq == std::string_view::npos || eq == 0)
                return error = takes(a, "KEY=VALUE", v), std::nullopt;
            // A result means refusal, and its text becomes the whole error message.
            if (auto why = SettingRules::check(v.substr(0, eq), v.substr(eq + 1)))
                return error = *why, std::nullopt;
            // Settings add up in command-line order, and a repeated key is kept as a second entry.
            o.settings.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
        } else {
            // Options are compared as whole words, so "--level=3" ends up here, and so does a bare
            // word without dashes.
            error = "unknown option \"" + printable(a) + "\"";
            return std::nullopt;
        }
    }
    if (safeArea) {
        // A full screen's size is known only once it opens: there the insets are cut to fit.
        const auto& [left, top, right, bottom] = o.safeArea;
        // The four names refer to the elements of o.safeArea, so insets must run first to fill
        // them before the sums are taken. The sums must be strictly smaller than the window: at a
        // width of 1280, 640 left and 640 right leave nothing and are refused.
        if (!insets(*safeArea, o.safeArea) ||
            !(o.fullscreen || (left + right < o.windowWidth && top + bottom < o.windowHeight)))
            return error = takes("--safe-area",
                                 "LEFT,TOP,RIGHT,BOTTOM pixels, each 0 or more, that leave part of the "
                                 "window (e.g. 90,0,90,40)",
                                 *safeArea),
                   std::nullopt;
    }
    // This pair and the next are tested after the loop, so they are caught whichever option comes
    // first.
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs a window: it cannot be used with --headless";
        return std::nullopt;
    }
    if (o.warmUp && o.headless) {
        error = "--warm-up needs a window: it cannot be used with --headless";
        return std::nullopt;
    }
    // An empty --data-dir was refused above, so empty here means the option was not given.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    return o;
}

}  // namespace app
