// What drawing a text through the German catalogue costs per text and frame: an exact entry,
// a text with numbers found by its pattern, and a text without an entry.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/catalogue.h"

namespace {

const engine::Catalogue& german() {
    static const engine::Catalogue c = [] {
        std::ifstream in(LOCALE_DIR "/de.mo", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::Catalogue::fromMo(bytes).value_or(engine::Catalogue{});
    }();
    return c;
}

void localize(benchmark::State& state, const char* text) {
    const engine::Catalogue& c = german();
    if (c.size() == 0) state.SkipWithError("no catalogue");
    const std::string drawn(text);
    for (auto _ : state) benchmark::DoNotOptimize(c.localize(drawn));
}

BENCHMARK_CAPTURE(localize, exact, "Choose a level to see its objective.");
BENCHMARK_CAPTURE(localize, numbers, "Earn 1800xp in fares within 5:35 of level time.");
BENCHMARK_CAPTURE(localize, none, "City Hopper 2");

}  // namespace
