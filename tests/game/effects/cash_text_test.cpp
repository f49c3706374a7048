/*
 * Checks that an amount becomes plain digits, sign kept, then "xp".
 */
#include "game/effects/cash_text.h"

#include <gtest/gtest.h>

TEST(CashText, NumberFollowedDirectlyByXp) {
    EXPECT_EQ(cashText(2500), "2500xp");
    EXPECT_EQ(cashText(0), "0xp");
    EXPECT_EQ(cashText(-100), "-100xp");
}
