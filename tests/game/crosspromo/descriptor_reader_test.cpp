/*
 * Feeds JSON text to DescriptorReader::read and checks the Result it hands back: a filled
 * descriptor when the text could be read, or an empty one with a reason in error. The cases go
 * from well-formed text, through values that are missing or of the wrong type and fall back to
 * defaults, to text that is refused outright. The last two tests pin the limits: size and depth
 * refuse the whole document, while long strings and surplus entries only lose the part that is too
 * much.
 */
#include "game/crosspromo/descriptor_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using crosspromo::DescriptorReader;

// Leaves out the fourth argument, so these tests run under the reader's default size limit; the
// limits test calls read() itself to vary it.
DescriptorReader::Result readAndroid(std::string_view text) {
    return DescriptorReader::read(text, "Version", "AppsList-Android");
}

TEST(DescriptorReader, ReadsVersionAndAppsInOrder) {
    // The keys "Extra" and "Other" are unknown to the reader and must be skipped without
    // disturbing the fields around them.
    auto r = readAndroid(R"({"Version": 4, "Extra": [1,2], "AppsList-Android": [
        {"AppTitle": "Taxi", "IconUrl": "http://h/0.png", "Id": "com.maker.taxi", "Other": 1},
        {"AppTitle": "Tram", "IconUrl": "http://h/1.jpg", "Id": "com.maker.tram"}]})");
    ASSERT_TRUE(r.descriptor) << r.error;
    EXPECT_EQ(r.descriptor->Version, 4);
    EXPECT_EQ(r.descriptor->AppsCount, 2);
    ASSERT_EQ(r.descriptor->Items.size(), 2u);
    EXPECT_EQ(r.descriptor->Items[0].AppTitle, "Taxi");
    EXPECT_EQ(r.descriptor->Items[0].IconUrl, "http://h/0.png");
    EXPECT_EQ(r.descriptor->Items[1].Id, "com.maker.tram");
}

TEST(DescriptorReader, LenientWhereValuesAreMissingOrOfAnotherType) {
    struct Case {
        const char* text;
        int version;
        int count;
        const char* firstTitle;
    };
    // Version counts only as a whole number that fits an int: "4" in quotes, 2.5 and 99999999999
    // all read as 0, while -3 is kept. A list entry of the wrong type still takes its place, so
    // {"Id": "a"}, 5 and {"AppTitle": 3} make three items with empty titles.
    const Case cases[] = {
        {R"({})", 0, 0, nullptr},
        {R"({"Version": "4", "AppsList-Android": []})", 0, 0, nullptr},
        {R"({"Version": 2.5})", 0, 0, nullptr},
        {R"({"Version": -3})", -3, 0, nullptr},
        {R"({"Version": 99999999999})", 0, 0, nullptr},
        {R"({"Version": 7, "AppsList-iOS": [{"AppTitle": "x"}]})", 7, 0, nullptr},  // not this build's list
        {R"({"Version": 1, "AppsList-Android": [{"Id": "a"}, 5, {"AppTitle": 3}]})", 1, 3, ""},
        {R"({"Version": 1, "AppsList-Android": [{"AppTitle": "T\u00e9l\u00e9"}]})", 1, 1,
         "T\xc3\xa9l\xc3\xa9"},
    };
    for (const auto& c : cases) {
        auto r = readAndroid(c.text);
        ASSERT_TRUE(r.descriptor) << c.text << ": " << r.error;
        EXPECT_EQ(r.descriptor->Version, c.version) << c.text;
        EXPECT_EQ(r.descriptor->AppsCount, c.count) << c.text;
        EXPECT_EQ(static_cast<int>(r.descriptor->Items.size()), c.count) << c.text;
        // A null title marks the cases with an empty list, where Items[0] would be out of range.
        if (c.firstTitle) {
            EXPECT_EQ(r.descriptor->Items[0].AppTitle, c.firstTitle) << c.text;
        }
    }
}

TEST(DescriptorReader, UnreadableTextIsAnErrorWithAReason) {
    // Besides broken JSON, this covers valid JSON whose root is no object, a list key that holds
    // an object or a string, and bytes that are not UTF-8. A missing list key is different: it
    // reads as an empty list.
    for (const char* text : {"", "not json", "{\"Version\": 3", "[1, 2]", "\"text\"", "42", "null",
                             R"({"Version": 3, "AppsList-Android": {"AppTitle": "x"}})",
                             R"({"Version": 3, "AppsList-Android": "none"})", "{\"a\": \"\xff\xfe\"}"}) {
        auto r = readAndroid(text);
        EXPECT_FALSE(r.descriptor) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

// A hostile descriptor costs one scan of its bytes: over a limit it is an error, never parsed.
TEST(DescriptorReader, DocumentOverItsLimitsIsAnErrorBeforeParsing) {
    // The outer object is the first level, so depth - 1 arrays go inside it: nested(16) is one
    // object around 15 arrays.
    auto nested = [](int depth) {
        return "{\"Version\": 1, \"x\": " + std::string(static_cast<std::size_t>(depth - 1), '[') +
               std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
    };
    // Brackets inside strings are text: they nest nothing.
    const std::string bracketsInText = "{\"Version\": 2, \"x\": \"" + std::string(100, '[') + "\\\"[\"}";
    // The filler alone has kMaxBytes characters, so the keys and quotes around it push the
    // document over the default limit.
    const std::string padded =
        "{\"Version\": 3, \"x\": \"" + std::string(DescriptorReader::kMaxBytes, 'a') + "\"}";
    struct Case {
        std::string text;
        std::size_t maxBytes;
        const char* error;  // nullptr: read
    };
    const Case cases[] = {
        {nested(DescriptorReader::kMaxDepth), DescriptorReader::kMaxBytes, nullptr},
        {nested(DescriptorReader::kMaxDepth + 1), DescriptorReader::kMaxBytes, "nested deeper than 16"},
        {nested(100000), 1u << 20, "nested deeper than 16"},
        {bracketsInText, DescriptorReader::kMaxBytes, nullptr},
        {padded, DescriptorReader::kMaxBytes, "larger than 262144 bytes"},
        {padded, padded.size(), nullptr},  // the limit is the caller's (a setting)
    };
    for (const auto& c : cases) {
        auto r = DescriptorReader::read(c.text, "Version", "AppsList-Android", c.maxBytes);
        if (!c.error) {
            EXPECT_TRUE(r.descriptor) << c.text.substr(0, 60) << ": " << r.error;
        } else {
            EXPECT_FALSE(r.descriptor) << c.text.substr(0, 60);
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
}

TEST(DescriptorReader, StringsAndEntriesAreCapped) {
    auto list = [](const std::string& items) {
        return "{\"Version\": 1, \"AppsList-Android\": [" + items + "]}";
    };
    auto item = [](const std::string& title, const std::string& url, const std::string& id) {
        return "{\"AppTitle\": \"" + title + "\", \"IconUrl\": \"" + url + "\", \"Id\": \"" + id + "\"}";
    };
    // 255 bytes, then a two-byte character across the cap: the title ends before it.
    const std::string title = std::string(255, 't') + "\u00e9" + "rest";
    const std::string longUrl = "http://h/" + std::string(DescriptorReader::kMaxAddressBytes, 'u');
    const std::string okUrl = "http://h/" + std::string(DescriptorReader::kMaxAddressBytes - 9, 'u');
    auto r = readAndroid(
        list(item(title, longUrl, std::string(257, 'i')) + "," + item("Tram", okUrl, std::string(256, 'i'))));
    ASSERT_TRUE(r.descriptor) << r.error;
    const auto& items = r.descriptor->Items;
    EXPECT_EQ(items[0].AppTitle, std::string(255, 't'));
    EXPECT_EQ(items[0].IconUrl, "");  // cut, an address would lead somewhere else
    EXPECT_EQ(items[0].Id, "");
    EXPECT_EQ(items[1].IconUrl.size(), DescriptorReader::kMaxAddressBytes);
    EXPECT_EQ(items[1].Id.size(), 256u);

    std::string many;
    for (int i = 0; i < 60; ++i)
        many += (i ? "," : "") + item("App" + std::to_string(i), "http://h/i.png", "a");
    r = readAndroid(list(many));
    ASSERT_TRUE(r.descriptor) << r.error;
    // listed keeps the number found in the document, 60, while AppsCount is what was kept. The
    // first fifty stay in order, so the last is App49.
    EXPECT_EQ(r.listed, 60);
    EXPECT_EQ(r.descriptor->AppsCount, DescriptorReader::kMaxEntries);
    EXPECT_EQ(r.descriptor->Items.back().AppTitle, "App49");
}

}  // namespace
