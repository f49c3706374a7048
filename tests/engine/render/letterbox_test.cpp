#include <gtest/gtest.h>

#include "engine/render/letterbox.h"
#include "engine/ui/reference_frame.h"

namespace {

struct Window {
    int width, height;
    engine::Letterbox::Rect viewport;
};

// The viewport keeps 16:9 with bars on the longer side, and the mapping of a window pixel
// is the UI's own (the UI hit-tests what the mouse reports).
TEST(Letterbox, FitsSixteenByNineAndMapsLikeTheUi) {
    const Window windows[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {854, 480, {0, 0, 854, 480}},      // a pixel short of 16:9: no bar
        {1000, 720, {0, 78, 1000, 563}},   // narrow: bars above and below
        {1600, 720, {160, 0, 1280, 720}},  // wide: bars left and right
    };
    for (const Window& w : windows) {
        const engine::Letterbox box(w.width, w.height);
        const auto vp = box.viewport();
        EXPECT_EQ(vp.x, w.viewport.x) << w.width << "x" << w.height;
        EXPECT_EQ(vp.y, w.viewport.y) << w.width << "x" << w.height;
        EXPECT_EQ(vp.width, w.viewport.width) << w.width << "x" << w.height;
        EXPECT_EQ(vp.height, w.viewport.height) << w.width << "x" << w.height;
        const engine::Vec2 size(static_cast<float>(w.width), static_cast<float>(w.height));
        for (const engine::Vec2 px : {engine::Vec2(0, 0), engine::Vec2(size.x / 2, size.y / 2), engine::Vec2(size.x - 1, 10),
                                      engine::Vec2(17, size.y - 1)}) {
            const engine::Vec2 ours = box.toReference(px);
            const engine::Vec2 theirs = engine::ReferenceFrame::toReference(px, size);
            EXPECT_NEAR(ours.x, theirs.x, 1.f) << w.width << "x" << w.height << " at " << px.x << "," << px.y;
            EXPECT_NEAR(ours.y, theirs.y, 1.f) << w.width << "x" << w.height << " at " << px.x << "," << px.y;
            const engine::Vec2 back = box.toWindow(ours);
            EXPECT_NEAR(back.x, px.x, 1e-3f);
            EXPECT_NEAR(back.y, px.y, 1e-3f);
        }
    }
}

TEST(Letterbox, CornersOfTheViewportAreTheReferenceCorners) {
    const engine::Letterbox box(1600, 720);  // bars of 160 px left and right
    const engine::Vec2 topLeft = box.toReference({160.f, 0.f});
    EXPECT_NEAR(topLeft.x, 0.f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 720.f, 1e-3f);  // reference y runs up
    const engine::Vec2 bottomRight = box.toReference({1440.f, 720.f});
    EXPECT_NEAR(bottomRight.x, 1280.f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0.f, 1e-3f);
    EXPECT_LT(box.toReference({100.f, 360.f}).x, 0.f);  // on the bar: outside the UI
}

}  // namespace
