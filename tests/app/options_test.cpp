#include <gtest/gtest.h>

#include "app/options.h"

namespace {

std::optional<app::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "citybus");
    return app::parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, ParsesTheDocumentedFlags) {
    std::string error;
    auto o = parse({"--headless", "--frames", "120", "--seed", "9", "--level", "3", "--bus", "2", "--data-dir", "/tmp/x",
                    "--setting", "AdsStatus=false", "--platform", "android", "--offline", "--autoplay", "--window",
                    "2340x1080", "--fullscreen"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 120u);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(*o->level, 3);
    EXPECT_EQ(*o->bus, 2);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    ASSERT_EQ(o->settings.size(), 1u);
    EXPECT_EQ(o->settings[0].second, "false");
    EXPECT_EQ(o->platform, "android");
    EXPECT_TRUE(o->offline && o->autoplay);
    EXPECT_EQ(o->windowWidth, 2340);
    EXPECT_EQ(o->windowHeight, 1080);
    EXPECT_TRUE(o->fullscreen);
}

TEST(Options, RejectsMalformedCommandLines) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--platform", "windows"}, {"--setting", "novalue"}, {"--what"},
        {"--seconds", "-1"}, {"--window"}, {"--window", "1280"}, {"--window", "1280x"}, {"--window", "x720"},
        {"--window", "0x720"}, {"--window", "1280x720x2"}, {"--window", "-5x720"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
