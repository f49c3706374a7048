/*
 * Turns the command line into options, the options into an engine, and runs the game on it. Exit
 * status 2 stands for a bad command line or script and 1 for an engine that could not be built;
 * otherwise the status is what runGame returns.
 */
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/program_warm_up.h"
#include "app/runtime.h"
#include "app/script.h"
#include "engine/core/engine.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "citybus: %s (citybus --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(app::versionLine().c_str(), stdout);
        return 0;
    }
    // Read before anything opens: a script that cannot be run is a wrong command line.
    std::optional<std::vector<app::Command>> script;
    if (!options->script.empty()) {
        script = app::readScript(options->script, error);
        if (!script) {
            std::fprintf(stderr, "citybus: %s\n", error.c_str());
            return 2;
        }
    }
    // A --warm-up run leaves warmUpProgram as parsed; only other runs name this program there.
    if (!options->warmUp) options->warmUpProgram = app::ProgramWarmUp::thisProgram();
    auto engine = app::buildEngine(*options);
    if (!engine) return 1;
    return app::runGame(*engine, *options, std::move(script));
}
