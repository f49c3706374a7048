/*
 * Feeds command lines to app::parseOptions and checks both outcomes: a filled Options when every
 * argument is good, or an empty result plus an error text when one is not. The local parse helper
 * stands between the tests and the parser, so a test lists just the arguments a player would type.
 * Refusals are held in tables whose rows are run through one loop, and accepted values are
 * compared field by field. The last test compares the keys held by SettingRules with the settings
 * document, so code and document have to change together.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/setting_rules.h"

namespace {

// Takes the list by value, so putting the program name in front leaves the caller's row untouched;
// the table loops still print args[0] as the flag afterwards. An empty result means refusal, and
// the reason is then in error.
std::optional<app::Options> parse(std::vector<const char*> args, std::string& error) {
    // Fills the argv[0] slot, which by convention holds the program name, so the first real flag
    // sits at index 1.
    args.insert(args.begin(), "citybus");
    return app::parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, ParsesTheDocumentedFlags) {
    std::string error;
    // Flags with and without a value are mixed on purpose: --headless stands right before --frames
    // 120, so a bare flag that swallowed its neighbour would show up as a missing frame count.
    auto o = parse(
        {"--headless", "--frames",  "120",        "--seed",   "9",         "--level",         "3",
         "--bus",      "2",         "--data-dir", "/tmp/x",   "--setting", "AdsStatus=false", "--platform",
         "android",    "--offline", "--autoplay", "--window", "2340x1080", "--fullscreen",    "--safe-area",
         "90,0,90,40"},
        error);
    // Has to be an ASSERT: the lines below dereference o, which is undefined on an empty optional.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 120u);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(*o->level, 3);
    EXPECT_EQ(*o->bus, 2);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    ASSERT_EQ(o->settings.size(), 1u);
    // "AdsStatus=false" is split at the equals sign, and the value stays text at this stage rather
    // than becoming a bool.
    EXPECT_EQ(o->settings[0].second, "false");
    EXPECT_EQ(o->platform, "android");
    EXPECT_TRUE(o->offline && o->autoplay);
    EXPECT_EQ(o->windowWidth, 2340);
    EXPECT_EQ(o->windowHeight, 1080);
    EXPECT_TRUE(o->fullscreen);
    // The order is left, top, right, bottom, as the error text for this option also states.
    EXPECT_EQ(o->safeArea, (std::array<int, 4>{90, 0, 90, 40}));
    EXPECT_EQ(parse({"--headless"}, error)->safeArea, (std::array<int, 4>{})) << "no notch by default";
    // Checked against the window's size, which may come after it.
    EXPECT_TRUE(parse({"--safe-area", "600,0,600,0", "--window", "2340x1080"}, error)) << error;
    // The seed is optional so that "not given" stays distinct from a given seed of 0.
    EXPECT_FALSE(parse({"--headless"}, error)->seed) << "no seed given: the launch draws one";
    EXPECT_FALSE(parse({"--headless"}, error)->warmUp);
    EXPECT_TRUE(parse({"--warm-up"}, error)->warmUp);
}

TEST(Options, RejectsMalformedCommandLines) {
    // The rows cover a missing value, a wrong type, an unknown flag, a value out of range and a
    // wrong shape. The last two name no window, so they are measured against the default size:
    // left 640 plus right 640 takes 1280 pixels of width, and top 400 plus bottom 400 takes 800 of
    // height, and neither may be accepted.
    const std::vector<std::vector<const char*>> bad = {{"--frames"},
                                                       {"--frames", "ten"},
                                                       {"--platform", "windows"},
                                                       {"--setting", "novalue"},
                                                       {"--what"},
                                                       {"--seconds", "-1"},
                                                       {"--setting", "Traffic=heavy"},
                                                       {"--window"},
                                                       {"--window", "1280"},
                                                       {"--window", "1280x"},
                                                       {"--window", "x720"},
                                                       {"--window", "0x720"},
                                                       {"--window", "1280x720x2"},
                                                       {"--window", "-5x720"},
                                                       {"--safe-area"},
                                                       {"--safe-area", ""},
                                                       {"--safe-area", "90,0,90"},
                                                       {"--safe-area", "90,0,90,40,5"},
                                                       {"--safe-area", "90,0,90,"},
                                                       {"--safe-area", "90;0;90;40"},
                                                       {"--safe-area", "-1,0,0,0"},
                                                       {"--safe-area", "0,0,0,99999"},
                                                       {"--safe-area", "640,0,640,0"},
                                                       {"--safe-area", "0,400,0,400"}};
    for (const auto& args : bad) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy the non-empty
        // check below.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// Every wrong value is refused with one line that names the option and what it takes.
TEST(Options, WrongValuesAreRefusedWithWhatTheOptionTakes) {
    // Must outlive the table, which keeps the pointer from tmp.c_str(). It names an existing
    // folder, so it serves as a screenshot path that is not a file.
    const std::string tmp = testing::TempDir();
    // The error field holds the start of the expected message, which may be the whole of it.
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Number ranges are tried just outside each end: levels 0 and 21 for 1 to 20, buses 0 and 7
    // for 1 to 6. "nan", "inf" and " 5" are here because the C library's strtod reads all three,
    // so a plain conversion would let them in. "1e6" lies inside its range but is not written as a
    // whole number. For an unknown setting the message quotes the key alone, without its value.
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds takes a number of seconds, 0 or more, not \"nan\""},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds, 0 or more, not \"inf\""},
        {{"--seconds", " 5"}, "--seconds takes a number of seconds, 0 or more, not \" 5\""},
        {{"--frames", "-3"}, "--frames takes a whole number of frames, not \"-3\""},
        {{"--scene", "NoSuchScene"},
         "--scene takes one of \"Splash\", \"Vehicle Selection\", \"Level Selection\", "
         "\"Game Play\", \"Game Over\", \"Main Menu\", \"Pause\", not \"NoSuchScene\""},
        {{"--level", "0"}, "--level takes a level number from 1 to 20, not \"0\""},
        {{"--level", "21"}, "--level takes a level number from 1 to 20, not \"21\""},
        {{"--level", "-3"}, "--level takes a level number from 1 to 20, not \"-3\""},
        {{"--bus", "0"}, "--bus takes a bus number from 1 to 6, not \"0\""},
        {{"--bus", "7"}, "--bus takes a bus number from 1 to 6, not \"7\""},
        {{"--bus", "-1"}, "--bus takes a bus number from 1 to 6, not \"-1\""},
        {{"--data-dir", ""}, "--data-dir takes a folder path, not \"\""},
        {{"--safe-area", "90,0,90"},
         "--safe-area takes LEFT,TOP,RIGHT,BOTTOM pixels, each 0 or more, that leave part of the window "
         "(e.g. 90,0,90,40), not \"90,0,90\""},
        {{"--data-dir", "file:saved?mode=memory"},
         "--data-dir takes a folder path, not \"file:saved?mode=memory\""},
        {{"--setting", "NoSuchKey=1"},
         "--setting takes a known KEY (docs/settings.md lists them), not \"NoSuchKey\""},
        {{"--setting", "NetTimeoutSeconds=inf"},
         "--setting NetTimeoutSeconds takes a number from 0.001 to 86400, not \"inf\""},
        {{"--setting", "NetAFillRate=1.5"}, "--setting NetAFillRate takes a number from 0 to 1, not \"1.5\""},
        {{"--setting", "NetMaxBodyBytes=1e6"},
         "--setting NetMaxBodyBytes takes a whole number from 1 to 2147483647, not \"1e6\""},
        {{"--setting", "CrossPromoMaxIconBytes=0"},
         "--setting CrossPromoMaxIconBytes takes a whole number from 1 to 2147483647, not \"0\""},
        {{"--setting", "AdsStatus=maybe"}, "--setting AdsStatus takes true or false, not \"maybe\""},
        {{"--screenshot", "/no/such/folder/shot.png"},
         "--screenshot takes a file path in a folder that can be written, not \"/no/such/folder/shot.png\""},
        {{"--screenshot", tmp.c_str()}, "--screenshot takes a file path in a folder that can be written"},
        {{"--headless", "--screenshot", "shot.png"},
         "--screenshot needs a window: it cannot be used with --headless"},
        {{"--warm-up", "--headless"}, "--warm-up needs a window: it cannot be used with --headless"},
        {{"--scene", "\x1b[2J"}, "--scene takes one of"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0] << " " << c.args.back();
        // Position 0 means the message begins with the expected text. The temporary folder and
        // escape byte rows give just that beginning, as the rest depends on the value quoted.
        EXPECT_EQ(error.find(c.error), 0u) << error;
        // The last row passes an escape sequence that would clear a terminal if the message
        // repeated it raw.
        EXPECT_EQ(error.find_first_of("\n\x1b"), std::string::npos)
            << error;  // one line, no raw control bytes
    }
}

TEST(Options, ValuesAtTheEdgesOfTheirRangeAreTaken) {
    std::string error;
    // Several values sit exactly on a limit: level 20, bus 6, 0 for a range of 0 to 1, and 86400
    // as the longest timeout. The others are near misses of a refusal: "False" with a capital, an
    // empty text after the equals sign, and a folder called "file", which differs from the refused
    // "file:" form.
    auto o = parse({"--level",    "20",
                    "--bus",      "6",
                    "--seconds",  "0.5",
                    "--scene",    "Game Over",
                    "--setting",  "NetAFillRate=0",
                    "--setting",  "NetTimeoutSeconds=86400",
                    "--setting",  "AdsStatus=False",
                    "--setting",  "StoreWebUrl=",
                    "--setting",  "CrossPromoMaxDescriptorBytes=1024",
                    "--data-dir", "./file"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(*o->level, 20);
    EXPECT_EQ(*o->bus, 6);
    EXPECT_DOUBLE_EQ(*o->seconds, 0.5);
    EXPECT_EQ(o->scene, "Game Over");
    // Repeating --setting adds an entry each time instead of replacing the one before.
    EXPECT_EQ(o->settings.size(), 5u);
}

// The settings the command line takes are the ones docs/settings.md documents, no more, no less.
// The saved keys listed before its command-line section are not command-line settings.
TEST(Options, KnownSettingsAreTheDocumentedOnes) {
    std::ifstream in(std::string(CITYBUS_SOURCE_DIR) + "/docs/settings.md");
    // Stops here if the document cannot be opened, rather than reporting every known key as
    // undocumented.
    ASSERT_TRUE(in);
    std::set<std::string> documented;
    std::string line;
    bool commandLine = false;
    while (std::getline(in, line)) {
        // rfind with position 0 tests whether the line starts with the text. Once the heading is
        // found the flag stays set, so tables in later sections count as well.
        if (line.rfind("## ", 0) == 0 && line.find("Command-line settings") != std::string::npos)
            commandLine = true;
        // A setting's row opens with a bar, a space and a backtick, which leaves out prose, the
        // column titles and the dashed separator.
        if (!commandLine || line.rfind("| `", 0) != 0) continue;
        // The search starts at 1 to skip the opening bar. In "| `A` | x |" the next bar is at 6,
        // so five characters from index 1 give " `A` ".
        const std::string cell = line.substr(1, line.find('|', 1) - 1);  // the first column
        // One cell may name several keys: "`A`, `B`" yields A and B. The loop relies on backticks
        // coming in pairs.
        for (std::size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at + 1)) {
            const std::size_t end = cell.find('`', at + 1);
            documented.insert(cell.substr(at + 1, end - at - 1));
            // Moves to the closing backtick, so the next search starts after it and does not take
            // it for an opening one.
            at = end;
        }
    }
    std::set<std::string> known;
    for (std::string_view key : app::SettingRules::keys()) known.insert(std::string(key));
    // Comparing sets ignores order and repeats, and fails for a key missing on either side.
    EXPECT_EQ(documented, known);
}

}  // namespace
