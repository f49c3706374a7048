#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

#include "engine/ui/reference_frame.h"

namespace {

// The UI's frame covers every window, grown on the longer side from 1280 x 720 so that a
// reference pixel keeps one size; the mapping of a window pixel is the UI's own (the UI
// hit-tests what the mouse reports).
TEST(Letterbox, CoversEveryWindowAndMapsLikeTheUi) {
    struct Case {
        int width, height;
        float referenceWidth, referenceHeight;
    };
    const Case cases[] = {
        {1280, 720, 1280.f, 720.f},    {1920, 1080, 1280.f, 720.f},
        {2340, 1080, 1560.f, 720.f},    // a 19.5:9 phone: wider
        {2560, 1080, 1706.67f, 720.f},  // 21:9
        {1024, 768, 1280.f, 960.f},     // 4:3: taller
    };
    for (const Case& c : cases) {
        const engine::Letterbox box(c.width, c.height);
        const auto vp = box.viewport();
        EXPECT_EQ(vp.x, 0);
        EXPECT_EQ(vp.y, 0);
        EXPECT_EQ(vp.width, c.width);
        EXPECT_EQ(vp.height, c.height);
        EXPECT_NEAR(box.referenceSize().x, c.referenceWidth, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(box.referenceSize().y, c.referenceHeight, 0.01f) << c.width << "x" << c.height;
        const engine::Vec2 size(static_cast<float>(c.width), static_cast<float>(c.height));
        EXPECT_EQ(engine::ReferenceFrame::canvasSize(size), box.referenceSize());
        for (const engine::Vec2 px : {engine::Vec2(0, 0), engine::Vec2(size.x / 2, size.y / 2),
                                      engine::Vec2(size.x - 1, 10), engine::Vec2(17, size.y - 1)}) {
            const engine::Vec2 ours = box.toReference(px);
            const engine::Vec2 theirs = engine::ReferenceFrame::toReference(px, size);
            EXPECT_NEAR(ours.x, theirs.x, 1.f) << c.width << "x" << c.height << " at " << px.x << "," << px.y;
            EXPECT_NEAR(ours.y, theirs.y, 1.f) << c.width << "x" << c.height << " at " << px.x << "," << px.y;
            const engine::Vec2 back = box.toWindow(ours);
            EXPECT_NEAR(back.x, px.x, 1e-3f);
            EXPECT_NEAR(back.y, px.y, 1e-3f);
        }
    }
}

TEST(Letterbox, CornersOfTheWindowAreTheCornersOfTheGrownFrame) {
    const engine::Letterbox box(1600, 720);  // wider than 16:9: 1600 x 720 reference pixels
    const engine::Vec2 topLeft = box.toReference({0.f, 0.f});
    EXPECT_NEAR(topLeft.x, 0.f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 720.f, 1e-3f);  // reference y runs up
    const engine::Vec2 bottomRight = box.toReference({1600.f, 720.f});
    EXPECT_NEAR(bottomRight.x, 1600.f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0.f, 1e-3f);
    EXPECT_NEAR(box.scale(), 1.f, 1e-6f);  // a reference pixel stays a window pixel
}

}  // namespace
