#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The command line of citybus.
struct Options {
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::optional<std::uint64_t> seed;  // none: a fresh seed each launch
    std::string scene;
    std::optional<int> level;
    std::optional<int> bus;
    bool autoplay = false;
    std::string script;
    std::string screenshot;
    std::string platform = "desktop";
    bool offline = false;
    int windowWidth = 1280;  // --window WIDTHxHEIGHT
    int windowHeight = 720;
    bool fullscreen = false;
    // --safe-area LEFT,TOP,RIGHT,BOTTOM: window pixels the screen's notches and rounded corners take.
    std::array<int, 4> safeArea{};
    std::vector<std::pair<std::string, std::string>> settings;
    bool help = false;
    bool version = false;
    bool warmUp = false;  // --warm-up
    // Not of the command line: the program a normal start runs as its warm-up (main sets it;
    // empty, as in tests, runs none).
    std::string warmUpProgram;
};

// Parses argv; on a malformed command line returns nullopt and fills `error`.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
std::string usage();
// "citybus <version>"; the version is the project's, set once in the top CMakeLists.txt.
std::string versionLine();
// $XDG_DATA_HOME/citybus, else ~/.local/share/citybus.
std::string defaultDataDir();

}  // namespace app
