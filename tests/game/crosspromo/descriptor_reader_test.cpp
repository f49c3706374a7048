#include "game/crosspromo/descriptor_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using crosspromo::DescriptorReader;

DescriptorReader::Result readAndroid(std::string_view text) {
    return DescriptorReader::read(text, "Version", "AppsList-Android");
}

TEST(DescriptorReader, ReadsVersionAndAppsInOrder) {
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
    const Case cases[] = {
        {R"({})", 0, 0, nullptr},
        {R"({"Version": "4", "AppsList-Android": []})", 0, 0, nullptr},
        {R"({"Version": 2.5})", 0, 0, nullptr},
        {R"({"Version": -3})", -3, 0, nullptr},
        {R"({"Version": 99999999999})", 0, 0, nullptr},
        {R"({"Version": 7, "AppsList-iOS": [{"AppTitle": "x"}]})", 7, 0, nullptr},  // not this build's list
        {R"({"Version": 1, "AppsList-Android": [{"Id": "a"}, 5, {"AppTitle": 3}]})", 1, 3, ""},
        {R"({"Version": 1, "AppsList-Android": [{"AppTitle": "T\u00e9l\u00e9"}]})", 1, 1, "T\xc3\xa9l\xc3\xa9"},
    };
    for (const auto& c : cases) {
        auto r = readAndroid(c.text);
        ASSERT_TRUE(r.descriptor) << c.text << ": " << r.error;
        EXPECT_EQ(r.descriptor->Version, c.version) << c.text;
        EXPECT_EQ(r.descriptor->AppsCount, c.count) << c.text;
        EXPECT_EQ(static_cast<int>(r.descriptor->Items.size()), c.count) << c.text;
        if (c.firstTitle) {
            EXPECT_EQ(r.descriptor->Items[0].AppTitle, c.firstTitle) << c.text;
        }
    }
}

TEST(DescriptorReader, UnreadableTextIsAnErrorWithAReason) {
    for (const char* text : {"", "not json", "{\"Version\": 3", "[1, 2]", "\"text\"", "42", "null",
                             R"({"Version": 3, "AppsList-Android": {"AppTitle": "x"}})",
                             R"({"Version": 3, "AppsList-Android": "none"})", "{\"a\": \"\xff\xfe\"}"}) {
        auto r = readAndroid(text);
        EXPECT_FALSE(r.descriptor) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(DescriptorReader, DeepNestingDoesNotCrash) {
    const std::string deep = "{\"Version\": 1, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto r = readAndroid(deep);
    ASSERT_TRUE(r.descriptor) << r.error;
    EXPECT_EQ(r.descriptor->Version, 1);
}

}  // namespace
