/*
 * Builds the city from several layouts and checks that fountains stand in exactly the blocks
 * listed as parks. fountainBlocks() works backwards from the built scene, turning each fountain's
 * position into a block, so the result does not lean on the list it is compared with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/content/city_layout.h"
#include "game/scenes/city_builder.h"

namespace {

using content::CityLayout;
using content::Junction;

// The blocks holding a fountain, each by its south-west corner, west to east then south to north.
std::vector<Junction> fountainBlocks(const CityLayout& city) {
    // The engine lives only for this call, so fountains of one layout can't be counted for the
    // next.
    engine::Engine engine{engine::Engine::Config{}};
    engine.log().setEcho(false);
    engine::Scene& scene = engine.scenes().active();
    scenes::buildCity(scene, city);
    std::vector<Junction> found;
    for (const auto& o : scene.objects()) {
        if (o->name() != "Fountain") continue;
        const engine::Vec3 p = o->transform().position();
        // Blocks lie between junctions, so there is one fewer each way than there are junctions.
        for (int i = 0; i + 1 < CityLayout::kColumns; ++i)
            for (int j = 0; j + 1 < CityLayout::kRows; ++j) {
                const engine::Vec3 a = city.junctionPosition({i, j}),
                                   b = city.junctionPosition({i + 1, j + 1});
                // The bounds are strict: a fountain on a road's centre line belongs to no block
                // and would be missing from the result.
                if (p.x > a.x && p.x < b.x && p.z > a.z && p.z < b.z) found.push_back({i, j});
            }
    }
    // The lists are compared element by element, so both must be sorted by i and then by j, and a
    // new case has to be written in that order. Two fountains in one block would show up as a
    // duplicate.
    std::sort(found.begin(), found.end(),
              [](const Junction& a, const Junction& b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
    return found;
}

TEST(CityParks, AFountainStandsInEveryBlockTheLayoutNamesAndNowhereElse) {
    const std::vector<std::vector<Junction>> cases{
        content::cityLayout().parks,  // the designer's city
        {{0, 0}, {3, 3}},             // the corners of the grid
        {{3, 0}},
        {},
    };
    for (const auto& parks : cases) {
        // Works on a copy, leaving the shared layout as it is for the other cases.
        CityLayout city = content::cityLayout();
        city.parks = parks;
        EXPECT_EQ(fountainBlocks(city), parks) << parks.size() << " parks";
    }
}

}  // namespace
