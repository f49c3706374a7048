// The UI's texts and pictures: rasterised, uploaded and given back.
#include "tests/engine/render/renderer_fixture.h"

namespace {

using namespace rendertest;  // the fixture, its pixels and engine::Vec3, Vec4

// A text from a download may be megabytes long: it is drawn cut, and one that cannot be drawn
// at all is not handed to the font library again while it is still asked for.
TEST_F(RendererTest, TextCacheCutsLongTextsAndRemembersFailures) {
    ASSERT_TRUE(open());
    engine::TextCache cache;
    ASSERT_TRUE(cache.init(e.log()));
    using Align = engine::TextCache::Align;
    const std::string title(8u << 20, 'T');  // wrapped, this overflowed the stack inside the font library
    const auto* whole = cache.get(title, 26, false, 360, Align::Left);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(cache.get(title.substr(0, engine::TextCache::kMaxTextBytes), 26, false, 360, Align::Left),
              whole);
    EXPECT_EQ(cache.rasterised(), 1);

    const std::string zeroWidth = "\u200b";  // the font library refuses a text of no width
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(cache.get(zeroWidth, 24, false, 0, Align::Left), nullptr);
        cache.endFrame();
    }
    EXPECT_EQ(cache.rasterised(), 2);
    for (int frame = 0; frame < 200; ++frame) cache.endFrame();  // no longer asked for: forgotten
    EXPECT_EQ(cache.size(), 0u);
}

// A text waiting off the screen (a banner before it slides in) or faded out is not rasterised:
// each one kept is a texture.
TEST_F(RendererTest, UiTextsOffTheScreenOrFadedOutAreNotRasterised) {
    ASSERT_TRUE(open());
    auto& s = e.scenes().active();
    s.create("Camera").add<engine::Camera>();
    auto& canvas = s.create("Canvas");
    canvas.add<engine::Canvas>();
    auto text = [&](const char* words, engine::Vec2 centre, float alpha) {
        auto& o = s.create(words, &canvas);
        auto& rt = o.add<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.f, 0.f};
        rt.size = {300.f, 60.f};
        rt.setAnchoredPosition(centre);
        auto& t = o.add<engine::Text>();
        t.setText(words);
        t.colour.a = alpha;
    };
    text("On the screen", {640.f, 360.f}, 1.f);
    text("Half on at the left edge", {40.f, 500.f}, 1.f);
    text("Waiting to slide in", {-1360.f, 360.f}, 1.f);
    text("Below the screen", {640.f, -200.f}, 1.f);
    text("Faded out", {640.f, 200.f}, 0.f);
    e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->uiTextsHeld(), 2u);
}

// Images as the UI model describes them: a texture the right way up, a horizontal fill, a
// canvas group's alpha.
TEST_F(RendererTest, UiImagesShowTexturesFillsAndGroupAlpha) {
    ASSERT_TRUE(open());
    auto& s = e.scenes().active();
    engine::SceneObject& canvas = blackViewWithCanvas();
    // 2 x 2 texels, top row first: red, green / blue, white.
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 2;
    texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    uiImage("Icon", canvas, {200.f, 500.f}).sprite = engine::Sprite::fromTexture(texture);
    auto& bar = uiImage("Bar", canvas, {640.f, 500.f});
    bar.type = engine::Image::Type::Filled;
    bar.setFillAmount(0.5f);
    auto& faded = s.create("Faded", &canvas);
    faded.add<engine::RectTransform>().stretchToParent();
    faded.add<engine::CanvasGroup>().alpha = 0.5f;
    uiImage("Half", faded, {1000.f, 500.f});
    e.ui().showToast("No Internet Connection");
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    // Reference (x, y) is shot pixel (x, 720 - y).
    auto ref = [&](float x, float y) { return at(*img, static_cast<int>(x), static_cast<int>(720.f - y)); };
    const Pixel topLeft = ref(150, 550), topRight = ref(250, 550), bottomLeft = ref(150, 450),
                bottomRight = ref(250, 450);
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.g, 60);
    EXPECT_GT(topRight.g, 200);
    EXPECT_GT(bottomLeft.b, 200);
    EXPECT_GT(bottomRight.r + bottomRight.g + bottomRight.b, 700);
    EXPECT_EQ(ref(600, 500).g, 255) << "filled half";
    EXPECT_EQ(ref(680, 500).g, 0) << "empty half";
    EXPECT_NEAR(ref(1000, 500).g, 128, 3) << "half alpha over black";
    // The toast: a dark pill low in the middle, with white text on it.
    int white = 0, dark = 0;
    for (int x = 400; x < 880; ++x) {
        const Pixel p = ref(static_cast<float>(x), 95.f);
        white += p.r > 200 && p.g > 200 && p.b > 200;
        dark += p.r > 20 && p.r < 50 && p.g == p.r;
    }
    EXPECT_GT(white, 20) << "text";
    EXPECT_GT(dark, 100) << "pill";
    for (int i = 0; i < 130; ++i) e.runFrame(1.f / 60.f);  // 2 s on, then gone
    const auto later = shot();
    ASSERT_TRUE(later);
    const std::size_t i = (static_cast<std::size_t>(720 - 95) * 1280 + 640) * 4;
    EXPECT_EQ(later->rgba[i], 0) << "the toast has gone";
}

// A picture whose sides are powers of two is uploaded a texel wider and higher (one variant of
// the UI's program serves every size): it is still drawn whole, its halves meeting mid-box.
TEST_F(RendererTest, APictureWithPowerOfTwoSidesIsDrawnWholeAndNoMore) {
    ASSERT_TRUE(open());
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t left = x < 4 ? 255 : 0, top = y < 4 ? 255 : 0;
            texture->rgba.insert(texture->rgba.end(),
                                 {left, top, static_cast<std::uint8_t>(255 - left), 255});
        }
    uiImage("Picture", blackViewWithCanvas(), {640.f, 360.f}).sprite = engine::Sprite::fromTexture(texture);
    const auto img = shot();
    ASSERT_TRUE(img);
    // The box spans 540..740 across and 260..460 down; 46 % and 54 % of it either way. Were the
    // padding drawn too, the halves would meet at 44 %.
    const Pixel upperLeft = at(*img, 632, 352), lowerRight = at(*img, 648, 368);
    EXPECT_GT(upperLeft.r, 2 * upperLeft.b);
    EXPECT_GT(upperLeft.g, 128);
    EXPECT_GT(lowerRight.b, 2 * lowerRight.r);
    EXPECT_LT(lowerRight.g, 128);
    EXPECT_GT(at(*img, 738, 458).b, 200) << "the last texel reaches the corner";
}

// A picture or text drawn for the first time is uploaded in the middle of the UI pass; what was
// batched before it still draws with its own texture.
TEST_F(RendererTest, AnUploadMidPassLeavesTheEarlierBatchItsTexture) {
    ASSERT_TRUE(open());
    engine::SceneObject& canvas = blackViewWithCanvas();
    uiImage("Plain", canvas, {300.f, 360.f}).colour = Vec4(0.f, 1.f, 0.f, 1.f);
    engine::Image& picture = uiImage("Picture", canvas, {900.f, 360.f});
    picture.sprite = bluePicture();
    picture.object().setActive(false);
    e.runFrame(1.f / 60.f);
    picture.object().setActive(true);  // its first draw is the shot's
    const auto img = shot();
    ASSERT_TRUE(img);
    const Pixel plain = at(*img, 300, 360), drawn = at(*img, 900, 360);
    EXPECT_GT(plain.g, 200) << "the plain image keeps its colour";
    EXPECT_GT(drawn.b, 200);
    EXPECT_LT(drawn.g, 60);
}

// A picture kept for the next time its panel shows (painted once) is uploaded only while it is
// drawn: hidden for a while, its upload goes, and it comes back when the panel shows again.
TEST_F(RendererTest, UiPicturesNotDrawnForAWhileAreGivenBackAndComeBackWhenShown) {
    ASSERT_TRUE(open());
    engine::Image& picture = uiImage("Picture", blackViewWithCanvas(), {640.f, 360.f});
    picture.sprite = bluePicture();
    engine::SceneObject& o = picture.object();
    e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->uiPicturesHeld(), 1u);
    o.setActive(false);
    for (int i = 0; i < 620; ++i) e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->uiPicturesHeld(), 0u) << "hidden for ten seconds";
    o.setActive(true);
    const auto img = shot();
    ASSERT_TRUE(img);
    EXPECT_EQ(renderer->uiPicturesHeld(), 1u);
    EXPECT_GT(at(*img, 640, 360).b, 200) << "shown again";
}

}  // namespace
