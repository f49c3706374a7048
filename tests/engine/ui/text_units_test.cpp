#include "engine/ui/text_units.h"

#include <gtest/gtest.h>

TEST(TextUnits, CountsAndCutsInSixteenBitUnits) {
    EXPECT_EQ(engine::textUnitCount("Hello World"), 11u);
    EXPECT_EQ(engine::textUnitCount(""), 0u);
    EXPECT_EQ(engine::textUnitCount("caf\xC3\xA9"), 4u);        // é: one unit, two bytes
    EXPECT_EQ(engine::textUnitCount("a\xF0\x9F\x9A\x8C"), 3u);  // a bus beyond the basic plane: two units
    EXPECT_EQ(engine::textUnitPrefix("caf\xC3\xA9!", 4), "caf\xC3\xA9");
    EXPECT_EQ(engine::textUnitPrefix("a\xF0\x9F\x9A\x8C", 3), "a\xF0\x9F\x9A\x8C");
    EXPECT_EQ(engine::textUnitPrefix("a\xF0\x9F\x9A\x8C", 2), "a\xEF\xBF\xBD");  // half a pair
    EXPECT_EQ(engine::textUnitPrefix("abc", 10), "abc");
    // Broken bytes count as one replacement character each and come out valid.
    EXPECT_EQ(engine::textUnitCount("a\xC3"), 2u);
    EXPECT_EQ(engine::textUnitPrefix("a\xFFz", 2), "a\xEF\xBF\xBD");
}
