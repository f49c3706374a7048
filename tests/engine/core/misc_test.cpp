/*
 * Covers four small engine parts, one test for each: seeded random ranges, key state over frames,
 * typed settings and the log kept in memory.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"

namespace {

TEST(Random, RangeIncludesLowExcludesHighAndRepeatsWithTheSeed) {
    engine::Random a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(3, 13);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 13);
        seen.insert(v);
        // Both generators must draw once per round to stay in step, as equal seeds only match draw
        // for draw.
        ASSERT_EQ(v, b.range(3, 13));
    }
    // The values 3 to 12 make ten, and 2000 draws make a missing one practically impossible.
    EXPECT_EQ(seen.size(), 10u);
    // An empty or reversed range returns its low end.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
}

TEST(Input, EdgesLastOneFrameAndInjectedEventsApplyNextFrame) {
    engine::Engine e{engine::Engine::Config{}};
    auto& in = e.input();
    in.injectKeyDown(engine::keyFromName("Escape"));
    // Injected events wait for the next frame, so nothing has changed yet. Down and up then last
    // one frame, while held stays true until the release.
    EXPECT_FALSE(in.backKeyDown());
    e.runFrame(1.f / 60);
    EXPECT_TRUE(in.backKeyDown());
    EXPECT_TRUE(in.keyHeld(engine::Key::Escape));
    e.runFrame(1.f / 60);
    EXPECT_FALSE(in.backKeyDown());
    EXPECT_TRUE(in.keyHeld(engine::Key::Escape));
    in.injectKeyUp(engine::Key::Escape);
    e.runFrame(1.f / 60);
    EXPECT_TRUE(in.keyUp(engine::Key::Escape));
    EXPECT_FALSE(in.keyHeld(engine::Key::Escape));
    EXPECT_EQ(engine::keyFromName("Z"), engine::Key::Z);
    EXPECT_EQ(engine::keyFromName("Nope"), engine::Key::Unknown);
}

TEST(Settings, TypedReadsFallBackOnMalformedValues) {
    engine::Settings s;
    EXPECT_TRUE(s.parse("ads.a.fill=0.25"));
    EXPECT_TRUE(s.parse("AdsStatus=false"));
    // parse() accepts any text as a value; the bad number shows only in getInt(), which then
    // returns the fallback of 30.
    EXPECT_TRUE(s.parse("net.timeout=abc"));
    // Only the first equals sign splits the line, so the value may contain more of them.
    EXPECT_TRUE(s.parse("url=http://x/?a=b"));
    EXPECT_FALSE(s.parse("novalue"));
    EXPECT_FLOAT_EQ(s.getFloat("ads.a.fill", 1.f), 0.25f);
    EXPECT_FALSE(s.getBool("AdsStatus", true));
    EXPECT_EQ(s.getInt("net.timeout", 30), 30);
    EXPECT_EQ(s.getString("url"), "http://x/?a=b");
    EXPECT_EQ(s.getString("missing", "d"), "d");
}

TEST(Log, KeepsLinesForTests) {
    engine::Log log;
    log.setEcho(false);
    log.info("SelfCrossPromo: First time file load");
    log.error("boom");
    EXPECT_TRUE(log.contains("First time"));
    // Lines are counted, not matches: the letter occurs six times here, but in two lines.
    EXPECT_EQ(log.count("o"), 2u);
    EXPECT_EQ(log.lines().back().level, engine::Log::Level::Error);
}

}  // namespace
