/*
 * Feeds a PNG, a JPEG and three kinds of unusable bytes to the decoder and checks the size and
 * RGBA values that come back, or that nothing does.
 */
#include "engine/net/image_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/images.h"

namespace {

TEST(ImageDecoder, DecodesPngToRgba) {
    auto image = engine::ImageDecoder::decode(testsupport::makePng(5, 3, 0x10e0a0ffu));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    ASSERT_EQ(image->rgba.size(), 5u * 3u * 4u);
    EXPECT_EQ(image->rgba[0], 0x10);
    EXPECT_EQ(image->rgba[1], 0xe0);
    EXPECT_EQ(image->rgba[2], 0xa0);
    EXPECT_EQ(image->rgba[3], 0xff);
    // Third byte from the end: the green of the last pixel, at index 57 of 60.
    EXPECT_EQ(image->rgba[image->rgba.size() - 3], 0xe0);
}

TEST(ImageDecoder, DecodesJpeg) {
    auto image = engine::ImageDecoder::decode(testsupport::makeJpeg(16, 8, 0xc02020ffu));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    // The tolerance is for compression, which shifts colours slightly; alpha is checked exactly
    // because JPEG does not store it.
    EXPECT_NEAR(image->rgba[0], 0xc0, 12);  // lossy
    EXPECT_NEAR(image->rgba[1], 0x20, 12);
    EXPECT_EQ(image->rgba[3], 0xff);
}

TEST(ImageDecoder, RejectsWhatIsNotAnImage) {
    const std::string png = testsupport::makePng(4, 4, 0xffffffffu);
    // The half PNG begins like a real one, so checking the signature alone would not reject it.
    for (const std::string& bytes : {std::string(), std::string("{\"Version\":1}"), png.substr(0, png.size() / 2)})
        EXPECT_FALSE(engine::ImageDecoder::decode(bytes)) << bytes.size();
}

}  // namespace
