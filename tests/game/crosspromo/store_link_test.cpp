/*
 * Checks the store details address built from a base and an identifier: which characters stay as
 * they are, which are percent-encoded, and how base and path are joined.
 */
#include "game/crosspromo/store_link.h"

#include <gtest/gtest.h>

namespace {

using crosspromo::StoreLink;

TEST(StoreLink, PlainIdentifierIsKept) {
    EXPECT_EQ(StoreLink::detailsUrl("https://store.invalid", "com.maker.tram_2-x~"),
              "https://store.invalid/store/apps/details?id=com.maker.tram_2-x~");
    // A base already ending in a slash still gives one slash before the path.
    EXPECT_EQ(StoreLink::detailsUrl("https://store.invalid/", "a"),
              "https://store.invalid/store/apps/details?id=a");
}

TEST(StoreLink, EveryOtherByteIsPercentEncoded) {
    // A hostile identifier stays one query value: no second parameter, no fragment, no path.
    const std::string url = StoreLink::detailsUrl("https://store.invalid", "a&b=c#frag/../x y\"'%\n\xc3\xa9");
    // The last letter is two UTF-8 bytes, encoded one by one.
    EXPECT_EQ(url,
              "https://store.invalid/store/apps/details?id=a%26b%3Dc%23frag%2F..%2Fx%20y%22%27%25%0A%C3%A9");
    const std::string query = url.substr(url.find('?') + 1);
    EXPECT_EQ(query.find_first_of("&#/ \"'\n"), std::string::npos);
}

}  // namespace
