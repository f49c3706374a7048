#include "game/scenes/surface_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using Layer = engine::SurfaceDetail::Layer;

int at(const Layer& l, int size, int x, int y) {
    return l.pixels[static_cast<std::size_t>(((y + size) % size) * size + (x + size) % size)];
}

// The mean step between neighbours across the line x = `x` - 1 | `x` (or y, `rows`).
double stepAcross(const Layer& l, int size, int x, bool rows) {
    double sum = 0.0;
    for (int i = 0; i < size; ++i)
        sum += rows ? std::abs(at(l, size, i, x) - at(l, size, i, x - 1))
                    : std::abs(at(l, size, x, i) - at(l, size, x - 1, i));
    return sum / size;
}

// Each layer leaves a surface's colour as it was on the whole (it only varies it), and tiles: its
// edges meet with no seam, however far a road or a wall repeats it.
TEST(CityPatterns, EveryLayerKeepsTheColourOnAverageAndTilesWithoutASeam) {
    const auto patterns = scenes::cityPatterns();
    ASSERT_TRUE(patterns);
    const int size = patterns->size;
    ASSERT_GT(size, 0);
    EXPECT_EQ(size & (size - 1), 0) << "a power of two";
    ASSERT_EQ(patterns->layers.size(), static_cast<std::size_t>(scenes::Surface::Render));
    ASSERT_LE(patterns->layers.size(), static_cast<std::size_t>(engine::SurfaceDetail::kMaxLayers));
    for (std::size_t i = 0; i < patterns->layers.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i + 1));
        const Layer& l = patterns->layers[i];
        ASSERT_EQ(l.pixels.size(), static_cast<std::size_t>(size * size));
        EXPECT_GT(l.metres, 0.f);
        double mean = 0.0;
        int low = 255, high = 0;
        for (const auto p : l.pixels) {
            mean += p;
            low = std::min<int>(low, p);
            high = std::max<int>(high, p);
        }
        mean /= static_cast<double>(l.pixels.size());
        EXPECT_NEAR(mean, 128.0, 8.0);
        EXPECT_GT(high - low, 10) << "a pattern, not a flat grey";
        EXPECT_GT(low, 64) << "no face darkened to half";
        EXPECT_LT(high, 192) << "nor lit half again";
        // The wrap is no rougher than the roughest line inside (a joint, where there are any).
        for (const bool rows : {false, true}) {
            double inside = 0.0;
            for (int x = 1; x < size; ++x) inside = std::max(inside, stepAcross(l, size, x, rows));
            EXPECT_LE(stepAcross(l, size, 0, rows), 1.25 * inside + 1.0)
                << (rows ? "top to bottom" : "left to right");
        }
    }
}

}  // namespace
