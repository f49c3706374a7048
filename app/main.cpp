#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/runtime.h"
#include "engine/core/engine.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "citybus: %s\n%s", error.c_str(), app::usage().c_str());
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
    auto engine = app::buildEngine(*options);
    return app::runGame(*engine, *options);
}
