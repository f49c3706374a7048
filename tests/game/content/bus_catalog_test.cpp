#include "game/content/bus_catalog.h"

#include <gtest/gtest.h>

#include "game/content/level_table.h"

namespace {

// Cash after completing levels 1..n once, each paying about its target.
int earnedThrough(int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += content::kMissionAchivement[static_cast<std::size_t>(i)];
    return sum;
}

TEST(BusCatalog, PricesPaceTheGame) {
    const auto prices = content::BusCatalog::prices();
    EXPECT_EQ(prices[0], 0);
    for (std::size_t i = 1; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]) << "bus " << i + 1;
    // Bus 2 after about two levels, not after the first alone.
    EXPECT_GT(prices[1], earnedThrough(1));
    EXPECT_LE(prices[1], earnedThrough(3));
    // Bus 6 only near the end, saving from the start.
    EXPECT_GT(prices[5], earnedThrough(15));
    EXPECT_LE(prices[5], earnedThrough(content::kLevelCount));
}

TEST(BusCatalog, StatsFitTheDetailPanel) {
    for (const auto& bus : content::BusCatalog::all()) {
        EXPECT_FALSE(bus.name.empty());
        EXPECT_GE(bus.stars, 1);
        EXPECT_LE(bus.stars, 5);
        for (int stat : {bus.handling, bus.control, bus.fuel, bus.speed, bus.acceleration}) {
            EXPECT_GE(stat, 1) << bus.name;
            EXPECT_LE(stat, 10) << bus.name;
        }
    }
    EXPECT_EQ(content::BusCatalog::bus(0).name, content::BusCatalog::bus(1).name);
    EXPECT_EQ(content::BusCatalog::bus(9).name, content::BusCatalog::bus(6).name);
}

}  // namespace
