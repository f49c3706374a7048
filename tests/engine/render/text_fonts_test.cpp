#include "engine/render/text_fonts.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace {

// Many more sizes than stay open, in turn and again: a font closed to make room and opened
// again measures as it did, and the text still draws.
TEST(TextFonts, SizesClosedToMakeRoomMeasureTheSameWhenOpenedAgain) {
    engine::Log log;
    log.setEcho(false);
    engine::TextFonts fonts;
    if (!fonts.init(log)) GTEST_SKIP() << "no fonts installed";
    const std::string text = "Lined up: stop";
    std::vector<engine::TextFonts::Size> first;
    for (int px = 12; px < 72; px += 2) first.push_back(fonts.measure(text, px, px % 4 == 0, 0));
    for (int round = 0; round < 2; ++round)
        for (int px = 12, i = 0; px < 72; px += 2, ++i) {
            const engine::TextFonts::Size again = fonts.measure(text, px, px % 4 == 0, 0);
            EXPECT_EQ(again.width, first[static_cast<std::size_t>(i)].width) << px << " px";
            EXPECT_EQ(again.height, first[static_cast<std::size_t>(i)].height) << px << " px";
        }
    EXPECT_GT(first.back().width, first.front().width * 4) << "each size its own";
    // 12 px, closed long since, draws at the size it measured.
    SDL_Surface* drawn = fonts.render(text, 12, true, 0, engine::TextFonts::Align::Left);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->w, first[0].width);
    SDL_FreeSurface(drawn);
}

}  // namespace
