/*
 * Feeds pictures encoded in memory to the decoder and checks the size and pixels that come back,
 * or that nothing does. Besides full decoding, it checks that the dimensions can be read from the
 * header alone, and that a picture declaring too large a side is refused.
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
    // Four bytes per pixel with no row padding: 5 * 3 * 4 = 60.
    ASSERT_EQ(image->rgba.size(), 5u * 3u * 4u);
    // The colour is given as 0xRRGGBBAA, so its bytes come out in the same order as they are read.
    EXPECT_EQ(image->rgba[0], 0x10);
    EXPECT_EQ(image->rgba[1], 0xe0);
    EXPECT_EQ(image->rgba[2], 0xa0);
    EXPECT_EQ(image->rgba[3], 0xff);
    // Index 57 of 60 is the green byte of the last pixel, so the far end of the buffer is checked
    // as well.
    EXPECT_EQ(image->rgba[image->rgba.size() - 3], 0xe0);
}

TEST(ImageDecoder, DecodesJpeg) {
    auto image = engine::ImageDecoder::decode(testsupport::makeJpeg(16, 8, 0xc02020ffu));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_NEAR(image->rgba[0], 0xc0, 12);  // lossy
    EXPECT_NEAR(image->rgba[1], 0x20, 12);
    // JPEG carries no alpha, so the decoder has to fill in full opacity.
    EXPECT_EQ(image->rgba[3], 0xff);
}

TEST(ImageDecoder, RejectsWhatIsNotAnImage) {
    const std::string png = testsupport::makePng(4, 4, 0xffffffffu);
    // The halved PNG still starts with a valid signature, so it has to fail later than the other
    // two.
    for (const std::string& bytes :
         {std::string(), std::string("{\"Version\":1}"), png.substr(0, png.size() / 2)})
        EXPECT_FALSE(engine::ImageDecoder::decode(bytes)) << bytes.size();
}

TEST(ImageDecoder, ReadsTheDeclaredSizeBeforeDecoding) {
    const std::string png = testsupport::makePng(7, 5, 0xffffffffu);
    const std::string jpeg = testsupport::makeJpeg(33, 17, 0xffffffffu);
    auto p = engine::ImageDecoder::declaredSize(png);
    auto j = engine::ImageDecoder::declaredSize(jpeg);
    ASSERT_TRUE(p);
    ASSERT_TRUE(j);
    EXPECT_EQ(p->width, 7);
    EXPECT_EQ(p->height, 5);
    EXPECT_EQ(j->width, 33);
    EXPECT_EQ(j->height, 17);
    EXPECT_FALSE(engine::ImageDecoder::declaredSize("GIF89a......"));
    // Three bytes end before the header that holds the size.
    EXPECT_FALSE(engine::ImageDecoder::declaredSize(jpeg.substr(0, 3)));
}

TEST(ImageDecoder, RefusesAPictureLargerThanTheLimit) {
    // A JPEG header is not checksummed: patch the frame's size and the decoder would try it.
    std::string jpeg = testsupport::makeJpeg(16, 16, 0x808080ffu);
    // FF C0 opens a baseline frame header: two marker bytes, two of length, one of precision, then
    // height at +5 and width at +7, high byte first. Replacing the high bytes turns 16 (0x0010)
    // into 0x7f10, which is 32528.
    auto at = jpeg.find("\xff\xc0");
    ASSERT_NE(at, std::string::npos);
    jpeg[at + 5] = '\x7f';  // height 0x7f10
    jpeg[at + 7] = '\x7f';  // width 0x7f10
    auto size = engine::ImageDecoder::declaredSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_GT(size->width, engine::ImageDecoder::kMaxSide);
    EXPECT_FALSE(engine::ImageDecoder::decode(jpeg));
}

}  // namespace
