/*
 * Checks translation lookup, share-by-share typing and plural rules against a compiled sample
 * catalogue and hand-made expressions. The sample's bytes are read once per use and parsed into a
 * Catalogue, which the lookup tests query directly and the typing test hands to a UiLanguage.
 * Damaged copies of the same bytes must be refused with a message. PluralRule is tested by itself,
 * from expression text and count to the index of a form.
 */
#include "engine/ui/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/plural_rule.h"
#include "engine/ui/ui_language.h"

namespace {

// A file that cannot be opened gives an empty string, because the stream iterator then equals the
// end iterator at once.
std::string sampleBytes() {
    std::ifstream in(SAMPLE_MO, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::Catalogue sample() {
    std::string error;
    auto c = engine::Catalogue::fromMo(sampleBytes(), &error);
    EXPECT_TRUE(c) << error;
    // EXPECT_TRUE does not leave the function, so a failed parse returns an empty catalogue here
    // instead of dereferencing an empty result.
    return c ? std::move(*c) : engine::Catalogue{};
}

TEST(Catalogue, TranslatesKnownTextsAndLeavesTheRestEnglish) {
    const engine::Catalogue c = sample();
    struct Case {
        const char* drawn;
        const char* shown;
    };
    const Case cases[] = {
        {"SETTINGS", "USTAWIENIA"},
        {"LOCKED", "LOCKED"},                               // an empty translation falls back to English
        {"GARAGE", "GARAGE"},                               // no entry at all
        {"2500xp", "2500 pd"},                              // a number inside a known pattern
        {"Level 3", "Level 3"},                             // a number in an unknown text
        {"Earn 300xp within 2:00", "W 2:00 zarób 300 pd"},  // numbers moved, digits kept as drawn
        {"", ""},
    };
    for (const Case& k : cases) EXPECT_EQ(c.localize(k.drawn), k.shown) << k.drawn;
    EXPECT_TRUE(c.covers("1800xp"));
    // LOCKED has an entry, but its translation is empty, so it does not count as covered.
    EXPECT_FALSE(c.covers("LOCKED"));
}

TEST(Catalogue, ChoosesPluralFormsByTheCountWithTheHeadersRule) {
    const engine::Catalogue c = sample();
    struct Case {
        const char* drawn;
        const char* shown;
    };
    // The last two digits matter: 2 and 22 take "sekundy", while 12 and 112 take "sekund".
    const Case cases[] = {
        {"1 sec to Drop", "1 sekunda"}, {"2 sec to Drop", "2 sekundy"},    {"4 secs to Drop", "4 sekundy"},
        {"5 sec to Drop", "5 sekund"},  {"12 sec to Drop", "12 sekund"},   {"22 sec to Drop", "22 sekundy"},
        {"0 sec to Drop", "0 sekund"},  {"112 sec to Drop", "112 sekund"},
    };
    for (const Case& k : cases) EXPECT_EQ(c.localize(k.drawn), k.shown) << k.drawn;
    EXPECT_EQ(c.translatePlural("%d sec to Drop", "%d secs to Drop", 3), "%d sekundy");
    // Without an entry, English's own rule.
    EXPECT_EQ(c.translatePlural("%d bus", "%d buses", 1), "%d bus");
    EXPECT_EQ(c.translatePlural("%d bus", "%d buses", 0), "%d buses");
}

TEST(Catalogue, RefusesBytesThatAreNotAWellFormedCatalogue) {
    const std::string good = sampleBytes();
    // A MO header is seven 32-bit words, 28 bytes. The assertion stops the test before bytes 0 and
    // 13 are overwritten in a shorter string.
    ASSERT_GT(good.size(), 28u);
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string outside = good;
    // Bytes 12 to 15 hold that table's offset. In a little-endian file, 0x7f in byte 13 makes it
    // at least 0x7f00, or 32512.
    outside[13] = '\x7f';  // the table of English texts points past the end
    const std::string cases[] = {"", "short", badMagic, good.substr(0, 40), outside};
    for (const std::string& bytes : cases) {
        // Declared inside the loop, so a message from an earlier case cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(engine::Catalogue::fromMo(bytes, &error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(UiLanguage, TypesTheSameShareOfTheTranslatedMessage) {
    engine::UiLanguage language;
    language.setCatalogue(std::make_shared<engine::Catalogue>(sample()), "pl");
    EXPECT_EQ(language.localizeTyped("SETTINGS", "SETTINGS"), "USTAWIENIA");
    // Four of eight letters is half, and half of the ten in USTAWIENIA is five.
    EXPECT_EQ(language.localizeTyped("SETT", "SETTINGS"), "USTAW");
    EXPECT_EQ(language.localizeTyped("", "SETTINGS"), "");
    // A text that is no longer part of the typed message is drawn on its own.
    EXPECT_EQ(language.localizeTyped("2500xp", "SETTINGS"), "2500 pd");
}

TEST(PluralRule, EvaluatesTheHeaderExpressionsOfCommonLanguages) {
    struct Case {
        const char* expression;
        unsigned long n;
        unsigned long form;
    };
    // Comparisons count as 0 or 1 in arithmetic. For n = 6 the longest sum is !(0) + 1 * 2 - 0,
    // which gives form 3.
    const Case cases[] = {
        {"(n != 1)", 1, 0},
        {"(n != 1)", 0, 1},
        {"(n > 1)", 0, 0},
        {"(n > 1)", 1, 0},
        {"(n > 1)", 2, 1},
        {"0", 7, 0},
        {"n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2", 21, 0},
        {"n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2", 11, 1},
        {"n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2", 0, 2},
        {"n == 1 ? 0 : n != 0 && n % 1000000 == 0 ? 1 : 2", 2000000, 1},
        {"!(n <= 1) + (n >= 5) * 2 - 0 / 1", 6, 3},
        {"n / 0", 5, 0},  // no crash on a division by zero
    };
    for (const Case& k : cases) {
        auto rule = engine::PluralRule::parse(k.expression);
        ASSERT_TRUE(rule) << k.expression;
        EXPECT_EQ(rule->index(k.n), k.form) << k.expression << " n=" << k.n;
    }
    // These are an empty text, incomplete expressions, an unknown variable, a stray bracket and a
    // single equals sign.
    for (const char* bad : {"", "n !", "(n != 1", "n ? 1", "x == 1", "n == 1)", "n = 1"})
        EXPECT_FALSE(engine::PluralRule::parse(bad)) << bad;
}

}  // namespace
