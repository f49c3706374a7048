#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {
template <class T>
bool number(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string usage() {
    return "usage: citybus [options]\n"
           "  --help                 this list\n"
           "  --headless             no window, no audio; a fixed clock of 60 frames per second\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of real time\n"
           "  --data-dir DIR         where the saved store and caches live\n"
           "                         (default $XDG_DATA_HOME/citybus, else ~/.local/share/citybus)\n"
           "  --seed N               seed of the game's random numbers\n"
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
           "  --setting KEY=VALUE    any setting (addresses, ad ids, fill rates, AdsStatus)\n";
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/citybus";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/citybus";
    return "citybus-data";
}

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            const std::size_t x = v.find('x');
            if (x == std::string_view::npos || !number(v.substr(0, x), o.windowWidth) ||
                !number(v.substr(x + 1), o.windowHeight) || o.windowWidth < 16 || o.windowHeight < 16 ||
                o.windowWidth > 16384 || o.windowHeight > 16384) {
                error = "--window needs WIDTHxHEIGHT, e.g. 2340x1080";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            std::uint64_t n = 0;
            if (!value(v) || !number(v, n)) return error.empty() ? (error = "--frames needs a number", std::nullopt) : std::nullopt;
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            const std::string s(v);
            const double d = std::strtod(s.c_str(), &end);
            if (end == s.c_str() || *end || d < 0) {
                error = "--seconds needs a number";
                return std::nullopt;
            }
            o.seconds = d;
        } else if (a == "--seed") {
            if (!value(v) || !number(v, o.seed)) return error.empty() ? (error = "--seed needs a number", std::nullopt) : std::nullopt;
        } else if (a == "--level" || a == "--bus") {
            int n = 0;
            if (!value(v) || !number(v, n)) return error.empty() ? (error = std::string(a) + " needs a number", std::nullopt) : std::nullopt;
            (a == "--level" ? o.level : o.bus) = n;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--platform") {
            if (!value(v)) return std::nullopt;
            if (v != "android" && v != "iphone" && v != "desktop") {
                error = "--platform must be android, iphone or desktop";
                return std::nullopt;
            }
            o.platform = v;
        } else if (a == "--setting") {
            if (!value(v)) return std::nullopt;
            const std::size_t eq = v.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                error = "--setting needs KEY=VALUE";
                return std::nullopt;
            }
            o.settings.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    return o;
}

}  // namespace app
