/*
 * Runs the UI system inside a headless engine and checks layout, hit testing, clicks, draw order,
 * dimming, sliders and toasts. Tests build a small tree of canvases and elements, then ask for
 * rectangles, hits or the draw list directly, or inject a pointer event and run a frame so the
 * system handles it. Positions are in reference pixels with y pointing up, on a 1280 x 720 canvas
 * unless a test sets another size. Scripted clicks and injected pointers are held to the same
 * results, so that either can stand in for the other.
 */
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_frame.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Counts the pointer callbacks an object receives, separately from button clicks, so a test can
// tell a pointer that arrived from a click that fired.
struct PointerLog : engine::Behaviour {
    int downs = 0, ups = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
};

struct UiTest : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    // Must stay below the engine member: members are initialised in order of declaration, and this
    // reference comes from the engine, which takes ownership of the system.
    engine::UiSystem& ui = engine.add(std::make_unique<engine::UiSystem>());
    UiTest() { engine.log().setEcho(false); }
    engine::Scene& scene() { return engine.scenes().active(); }

    SceneObject& canvas(const char* name, int sortOrder = 0) {
        auto& o = scene().create(name);
        o.add<engine::Canvas>().sortOrder = sortOrder;
        return o;
    }
    // The position is an offset from the anchor, which by default is the parent's centre: {0, 0}
    // on the standard canvas lands at (640, 360). The image makes the element both visible and
    // able to stop a pointer. Siblings created later lie on top.
    SceneObject& element(const char* name, SceneObject& parent, Vec2 at, Vec2 size) {
        auto& o = scene().create(name, &parent);
        o.add<engine::RectTransform>().place(at, size);
        o.add<engine::Image>();
        return o;
    }
    // A button with an image, counting its clicks.
    SceneObject& button(const char* name, SceneObject& parent, Vec2 at, Vec2 size, int& clicks) {
        auto& o = element(name, parent, at, size);
        // The listener keeps a reference to the caller's counter, so the counter must live for as
        // long as the button can be clicked.
        o.add<engine::Button>().addListener([&clicks] { ++clicks; });
        return o;
    }
    void pointer(engine::PointerEvent::Action action, Vec2 at) {
        // The injected event takes effect during a frame, so one is run before the caller looks at
        // the result.
        engine.input().injectPointer({0, action, at});
        engine.runFrame(kFrame);
    }
};

TEST_F(UiTest, LayoutFollowsAnchorsPivotAndScale) {
    auto& root = canvas("Canvas");
    auto& panel = scene().create("Panel", &root);
    auto& pr = panel.add<engine::RectTransform>();
    pr.stretchToParent();
    EXPECT_EQ(ui.screenRect(pr).min, Vec2(0.f));
    EXPECT_EQ(ui.screenRect(pr).max, Vec2(1280.f, 720.f));

    auto& corner = scene().create("Corner", &panel);
    auto& cr = corner.add<engine::RectTransform>();
    cr.anchorMin = cr.anchorMax = Vec2(1.f, 1.f);  // top right
    cr.pivot = Vec2(1.f, 1.f);
    cr.size = Vec2(200.f, 100.f);
    cr.setAnchoredPosition({-10.f, -20.f});
    // The anchor is the canvas corner (1280, 720), and the offset puts the pivot at (1270, 700).
    // With the pivot at the element's own top right, its 200 x 100 size extends left and down to
    // (1070, 600).
    Rect r = ui.screenRect(cr);
    EXPECT_EQ(r.min, Vec2(1070.f, 600.f));
    EXPECT_EQ(r.max, Vec2(1270.f, 700.f));

    // Half the size is 100 x 50. The pivot corner stays at (1270, 700), so only the minimum moves,
    // to (1170, 650).
    corner.transform().setLocalScale({0.5f, 0.5f, 1.f});  // about the pivot
    r = ui.screenRect(cr);
    EXPECT_EQ(r.min, Vec2(1170.f, 650.f));
    EXPECT_EQ(r.max, Vec2(1270.f, 700.f));
}

TEST_F(UiTest, ReferenceFrameGrowsToTheScreensShapeAndAnchorsFollowTheEdges) {
    // A 4:3 window: the frame grows taller, no bars.
    EXPECT_EQ(engine::ReferenceFrame::canvasSize({1024.f, 768.f}), Vec2(1280.f, 960.f));
    // The width fixes the scale here: 1280 / 1024 = 1.25, so the 768 rows become 960. The middle
    // of the window, (512, 384), therefore maps to (640, 480).
    const Vec2 centre = engine::ReferenceFrame::toReference({512.f, 384.f}, {1024.f, 768.f});
    EXPECT_FLOAT_EQ(centre.x, 640.f);
    EXPECT_FLOAT_EQ(centre.y, 480.f);
    // Window y runs down from the top and reference y runs up from the bottom, so the window's
    // origin becomes the top of the frame.
    const Vec2 topLeft = engine::ReferenceFrame::toReference({0.f, 0.f}, {1024.f, 768.f});
    EXPECT_FLOAT_EQ(topLeft.x, 0.f);
    EXPECT_FLOAT_EQ(topLeft.y, 960.f);

    // On a 21:9 frame a button anchored to the top-right corner sits in that corner, and a
    // centred one stays in the middle.
    auto& root = canvas("Canvas");
    int clicks = 0;
    auto& corner = button("Pause", root, {-60.f, -35.f}, {100.f, 50.f}, clicks);
    auto* rt = corner.get<engine::RectTransform>();
    // Moving the anchors after placing keeps the offset, which now counts from the top-right
    // corner.
    rt->anchorMin = rt->anchorMax = Vec2(1.f, 1.f);
    auto& middle = button("Play", root, {0.f, 0.f}, {100.f, 50.f}, clicks);
    auto* mid = middle.get<engine::RectTransform>();
    mid->anchorMin = mid->anchorMax = Vec2(0.5f, 0.5f);
    ui.setCanvasSize({1706.f, 720.f});
    // The button's centre is at 1706 - 60 = 1646 and 720 - 35 = 685. Half its size, 50 and 25,
    // takes the far corner to (1696, 710).
    EXPECT_EQ(ui.screenRect(*rt).max, Vec2(1706.f - 10.f, 710.f));
    EXPECT_EQ(ui.screenRect(*mid).center(), Vec2(853.f, 360.f));
    EXPECT_EQ(ui.hitTest({1650.f, 680.f}), &corner);
}

TEST(ReferenceFrame, SafeAreaIsTheFrameLessTheInsetsInReferencePixels) {
    // Insets are given in window pixels in the order left, top, right, bottom. In the third case
    // the scale is 1.25: the top inset of 64 takes 80 off the height of 960, leaving 880, and the
    // bottom one of 32 becomes 40. In the last, the left edge lands at 1000 and the right at 280,
    // so both collapse to their midpoint, 640.
    const struct {
        Vec2 window;
        engine::SafeInsets insets;
        Rect expected;
    } cases[] = {
        {{1280.f, 720.f}, {}, {{0.f, 0.f}, {1280.f, 720.f}}},
        // A notch each side and a home bar at 19.5:9, 1.5 window pixels per reference pixel.
        {{2340.f, 1080.f}, {90.f, 0.f, 90.f, 40.f}, {{60.f, 26.6667f}, {1500.f, 720.f}}},
        {{1024.f, 768.f}, {0.f, 64.f, 0.f, 32.f}, {{0.f, 40.f}, {1280.f, 880.f}}},
        // Insets that cross leave a line where they meet; negative ones count as none.
        {{1280.f, 720.f}, {1000.f, 0.f, 1000.f, -5.f}, {{640.f, 0.f}, {640.f, 720.f}}},
    };
    for (const auto& c : cases) {
        const Rect r = engine::ReferenceFrame::safeArea(c.window, c.insets);
        // A tolerance is needed because 40 / 1.5 is written rounded, as 26.6667.
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f) << c.window.x << "x" << c.window.y;
    }
}

// A phone with a notch each side and a home bar: what is anchored to an edge keeps its margin
// from the safe area's edge, backgrounds still cover the screen, and the pointer finds each
// element where it is drawn.
TEST_F(UiTest, EdgeAnchoredElementsKeepClearOfTheSafeAreaAndBackgroundsStillFillTheScreen) {
    const Vec2 window(2340.f, 1080.f);
    ui.setCanvasSize(engine::ReferenceFrame::canvasSize(window));  // 1560 x 720
    // The canvas size and the safe area are set separately: the first stays the whole screen, the
    // second only limits where edge-anchored elements go.
    ui.setSafeArea(engine::ReferenceFrame::safeArea(window, {90.f, 0.f, 90.f, 40.f}));
    // The insets above divided by 1.5: 90 becomes 60 on each side, so the right edge is 1560 - 60,
    // and the bar at the bottom takes about 26.67.
    const float left = 60.f, right = 1500.f, bottom = 40.f / 1.5f;

    auto& root = canvas("Canvas");
    auto& dim = element("Dim", root, {0.f, 0.f}, {0.f, 0.f});
    // Stretched over its parent with no margin, it counts as a background and keeps the full
    // screen.
    dim.get<engine::RectTransform>()->stretchToParent();
    // A panel inset from the edges, a dialog in the middle (under the rest, as drawn first).
    auto& dialog = element("Dialog", root, {0.f, 0.f}, {400.f, 200.f});
    // Between stretched anchors the size is added to the span, so -40 makes the panel 40 smaller
    // in each direction, 20 at each edge. Unlike the background, it has a margin and keeps it from
    // the safe area.
    auto& inset = element("Inset", root, {0.f, 0.f}, {-40.f, -40.f});
    auto* insetRect = inset.get<engine::RectTransform>();
    insetRect->anchorMin = {0.f, 0.f};
    insetRect->anchorMax = {1.f, 1.f};

    // A top bar across the screen, with a button in its top-right corner.
    auto& bar = element("TopBar", root, {0.f, -50.f}, {0.f, 100.f});
    // Anchored to both sides with zero extra width, the bar touches the screen's edges and keeps
    // its full width. Its centre is 50 below the top and its height is 100, so it covers y 620 to
    // 720.
    auto* barRect = bar.get<engine::RectTransform>();
    barRect->anchorMin = {0.f, 1.f};
    barRect->anchorMax = {1.f, 1.f};
    int clicks = 0;
    auto& pause = button("Pause", bar, {-10.f, -10.f}, {80.f, 80.f}, clicks);
    auto* pauseRect = pause.get<engine::RectTransform>();
    // With the pivot in the same corner as the anchors, the offset of -10 is exactly the gap
    // between the button's edges and the corner it hangs from.
    pauseRect->anchorMin = pauseRect->anchorMax = pauseRect->pivot = {1.f, 1.f};
    // A pedal in the bottom-left corner.
    auto& pedal = element("Pedal", root, {10.f, 10.f}, {100.f, 100.f});
    auto* pedalRect = pedal.get<engine::RectTransform>();
    pedalRect->anchorMin = pedalRect->anchorMax = pedalRect->pivot = {0.f, 0.f};

    EXPECT_EQ(ui.screenRect(*dim.get<engine::RectTransform>()).min, Vec2(0.f));
    EXPECT_EQ(ui.screenRect(*dim.get<engine::RectTransform>()).max, Vec2(1560.f, 720.f));
    EXPECT_EQ(ui.screenRect(*barRect).min, Vec2(0.f, 620.f));
    EXPECT_EQ(ui.screenRect(*barRect).max, Vec2(1560.f, 720.f));
    const Rect p = ui.screenRect(*pauseRect);
    // The bar itself runs to 1560, yet its button stops at 1490: the safe area is applied to the
    // child even though its parent ignores it.
    EXPECT_FLOAT_EQ(p.max.x, right - 10.f);
    // There is no top inset, so the full 720 less the margin of 10 remains.
    EXPECT_FLOAT_EQ(p.max.y, 710.f);
    const Rect pedalAt = ui.screenRect(*pedalRect);
    EXPECT_FLOAT_EQ(pedalAt.min.x, left + 10.f);
    EXPECT_FLOAT_EQ(pedalAt.min.y, bottom + 10.f);
    // A centred element is centred in the safe area. The side insets are equal, so x stays at 780,
    // but the bottom one lifts y from 360 to about 373.3.
    const Vec2 mid = ui.screenRect(*dialog.get<engine::RectTransform>()).center();
    EXPECT_FLOAT_EQ(mid.x, 780.f);
    EXPECT_FLOAT_EQ(mid.y, 0.5f * (bottom + 720.f));
    const Rect insetAt = ui.screenRect(*insetRect);
    EXPECT_FLOAT_EQ(insetAt.min.x, left + 20.f);
    EXPECT_FLOAT_EQ(insetAt.max.x, right - 20.f);
    EXPECT_FLOAT_EQ(insetAt.min.y, bottom + 20.f);

    // Drawn where it is laid out, and hit there: under the notch is the bar's backing, not the button.
    const auto items = ui.drawList();
    const auto drawn =
        std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.object == &pause; });
    // Stops here if the button was not drawn, since the end iterator must not be dereferenced
    // below.
    ASSERT_NE(drawn, items.end());
    EXPECT_FLOAT_EQ(drawn->rect.max.x, p.max.x);
    EXPECT_EQ(ui.hitTest(p.center()), &pause);
    // x = 1540 is to the right of both the button's edge at 1490 and the safe area's at 1500, but
    // still inside the bar.
    EXPECT_EQ(ui.hitTest({1540.f, 680.f}), &bar);
    EXPECT_TRUE(ui.click(pause));
    EXPECT_EQ(clicks, 1);

    // Without insets the same button sits in the screen's corner again.
    ui.setSafeArea({{0.f, 0.f}, engine::ReferenceFrame::canvasSize(window)});
    EXPECT_FLOAT_EQ(ui.screenRect(*pauseRect).max.x, 1550.f);
    EXPECT_FLOAT_EQ(ui.screenRect(*pedalRect).min.y, 10.f);
}

TEST_F(UiTest, FingerClickFiresButtonAndPointerCallbacks) {
    auto& root = canvas("Canvas");
    int clicks = 0;
    auto& gas = button("Gas", root, {0.f, 0.f}, {100.f, 100.f}, clicks);
    auto& log = gas.add<PointerLog>();
    pointer(engine::PointerEvent::Action::Down, {640.f, 360.f});
    EXPECT_TRUE(gas.get<engine::Button>()->pressed());
    EXPECT_EQ(log.downs, 1);
    EXPECT_EQ(clicks, 0);
    // The finger has moved by 10 in both directions but is still inside the button, which covers x
    // 590 to 690 and y 310 to 410. The click comes on release, not on press.
    pointer(engine::PointerEvent::Action::Up, {650.f, 370.f});
    EXPECT_EQ(log.ups, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gas.get<engine::Button>()->pressed());
    // Released off the button: no click, but the up still reaches it.
    pointer(engine::PointerEvent::Action::Down, {640.f, 360.f});
    // The release is sent to the object that took the press, not to whatever lies under the
    // finger, so a control held down is let go wherever the finger ends up.
    pointer(engine::PointerEvent::Action::Up, {10.f, 10.f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.ups, 2);
}

// Runs one scene per obstacle and separates three answers: whether the button counts as
// interactable, whether a pointer reaches it, and whether it clicks. A covered button is still
// interactable, and a non-interactable one still receives the pointer.
TEST_F(UiTest, WhatKeepsAClickFromItsButton) {
    struct Case {
        const char* name;
        // Changes the finished scene before it is tested. The rows pass lambdas without captures,
        // which convert to a plain function pointer; the panel that holds the button is the root's
        // child 0.
        void (*arrange)(UiTest&, SceneObject& root, SceneObject& target);
        bool reaches;  // the pointer reaches the button
        bool clicks;   // and the button clicks
        // Rows that leave out the last value get true.
        bool interactable = true;
    };
    const Case cases[] = {
        {"plain", [](UiTest&, SceneObject&, SceneObject&) {}, true, true},
        {"inactive", [](UiTest&, SceneObject&, SceneObject& b) { b.setActive(false); }, false, false, false},
        {"inactive parent", [](UiTest&, SceneObject& root, SceneObject&) { root.child(0)->setActive(false); },
         false, false, false},
        {"blocked by its canvas group",
         [](UiTest&, SceneObject& root, SceneObject&) {
             // This takes everything below the panel out of hit testing but leaves it
             // interactable, which is why the last value is not given as false.
             root.child(0)->add<engine::CanvasGroup>().blocksRaycasts = false;
         },
         false, false},
        {"covered by a later sibling",
         [](UiTest& t, SceneObject& root, SceneObject&) {
             // Created after the button under the same panel, so it is drawn over it. Its 400 x
             // 400 area hides the whole 100 x 100 button.
             t.element("Cover", *root.child(0), {0, 0}, {400, 400});
         },
         false, false},
        {"covered by a canvas sorted above",
         [](UiTest& t, SceneObject&, SceneObject&) {
             // The button's canvas has sort order 0, so 5 puts this one in front, whatever the
             // order of creation.
             auto& top = t.canvas("Popup", 5);
             t.element("Dialog", top, {0, 0}, {400, 400});
         },
         false, false},
        {"a canvas sorted below does not cover",
         [](UiTest& t, SceneObject&, SceneObject&) {
             auto& back = t.canvas("Backdrop", -1);
             t.element("Sky", back, {0, 0}, {1280, 720});
         },
         true, true},
        {"its parent's image lies below it",
         [](UiTest&, SceneObject& root, SceneObject&) { root.child(0)->add<engine::Image>(); }, true, true},
        {"a cover that lets pointers through",
         [](UiTest& t, SceneObject& root, SceneObject&) {
             // The glass is still in front, but it is passed over when looking for what the
             // pointer hits.
             t.element("Glass", *root.child(0), {0, 0}, {400, 400}).get<engine::Image>()->raycastTarget =
                 false;
         },
         true, true},
        {"non-interactable button",
         [](UiTest&, SceneObject&, SceneObject& b) { b.get<engine::Button>()->interactable = false; }, true,
         false, false},
        {"non-interactable group",
         [](UiTest&, SceneObject& root, SceneObject&) {
             // The opposite of the blocking case: the pointer arrives and is counted, but the
             // button does not click.
             root.child(0)->add<engine::CanvasGroup>().interactable = false;
         },
         true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's covers and canvases, along with a button whose listener
        // refers to a counter that no longer exists.
        engine.scenes().active().unloadAll();
        auto& root = canvas("Canvas");
        auto& panel = scene().create("Panel", &root);
        panel.add<engine::RectTransform>().stretchToParent();
        int clicks = 0;
        auto& b = button("Next", panel, {0.f, 0.f}, {100.f, 100.f}, clicks);
        auto& log = b.add<PointerLog>();
        c.arrange(*this, root, b);
        EXPECT_EQ(ui.interactable(b), c.interactable);
        // The result says whether the pointer got through, not whether the button reacted: for a
        // non-interactable button it is true while the count stays at 0.
        EXPECT_EQ(ui.click(b), c.reaches);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(log.downs, c.reaches ? 1 : 0);  // behaviours hear the pointer, interactable or not
        EXPECT_EQ(log.ups, c.reaches ? 1 : 0);
        // A real finger agrees with the scripted click.
        pointer(engine::PointerEvent::Action::Down, {640.f, 360.f});
        pointer(engine::PointerEvent::Action::Up, {640.f, 360.f});
        // The counters carry on from the scripted click, so a second success makes 2 and a blocked
        // one leaves 0.
        EXPECT_EQ(clicks, c.clicks ? 2 : 0);
        EXPECT_EQ(log.downs, c.reaches ? 2 : 0);
    }
}

TEST_F(UiTest, TextChildOfAButtonPassesThePointerToIt) {
    auto& root = canvas("Canvas");
    int clicks = 0;
    auto& b = button("Play", root, {0.f, 0.f}, {200.f, 80.f}, clicks);
    auto& label = scene().create("Label", &b);
    label.add<engine::RectTransform>().stretchToParent();
    label.add<engine::Text>().setText("Play");
    // The label covers the whole button and lies in front of it, yet the hit is the button, so a
    // caption does not swallow clicks.
    EXPECT_EQ(ui.hitTest({640.f, 360.f}), &b);
    EXPECT_TRUE(ui.click(b));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DrawListIsInDrawOrderWithGroupAlpha) {
    // Created first but sorted second, so that creation order alone would give the wrong list.
    auto& top = canvas("Top", 2);
    auto& bottom = canvas("Bottom", 1);
    element("Dialog", top, {0, 0}, {10, 10});
    auto& hud = scene().create("HUD", &bottom);
    hud.add<engine::RectTransform>().stretchToParent();
    hud.add<engine::CanvasGroup>().alpha = 0.5f;
    auto& gauge = element("Gauge", hud, {0, 0}, {10, 10});
    gauge.get<engine::Image>()->setRenderedAlpha(0.5f);
    element("Hidden", hud, {0, 0}, {10, 10}).setActive(false);
    const auto items = ui.drawList();
    // Two items only: the HUD has no image of its own and the hidden element is inactive. The
    // assertion guards the indexing below.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].object, &gauge);
    // The image's own 0.5 is multiplied by the group's 0.5.
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    EXPECT_EQ(items[1].object->name(), "Dialog");
    EXPECT_EQ(items[1].canvasSortOrder, 2);
}

TEST_F(UiTest, ControlsThatCannotBePressedAreDrawnDimmed) {
    auto& root = canvas("Canvas");
    auto& live = element("Live", root, {-100, 0}, {80, 40});
    live.add<engine::Button>();
    auto& dead = element("Dead", root, {100, 0}, {80, 40});
    auto& deadButton = dead.add<engine::Button>();
    deadButton.interactable = false;
    auto& label = scene().create("Label", &dead);  // the caption inside a dead button is dimmed too
    label.add<engine::RectTransform>().stretchToParent();
    label.add<engine::Text>().setText("NEXT");
    auto& bar = element("Bar", root, {0, 100}, {200, 20});
    bar.add<engine::Slider>().interactable = false;

    // Builds a fresh draw list on every call, so a change to interactable shows without running a
    // frame. An object that is not in the list fails the test instead of passing as not dimmed.
    auto dimmedOf = [&](const SceneObject& o) {
        for (const auto& item : ui.drawList())
            if (item.object == &o) return item.dimmed;
        ADD_FAILURE() << o.name() << " not drawn";
        return false;
    };
    EXPECT_FALSE(dimmedOf(live));
    EXPECT_TRUE(dimmedOf(dead));
    EXPECT_TRUE(dimmedOf(label));
    EXPECT_TRUE(dimmedOf(bar));
    // The caption takes its state from the button above it, so one switch brings both back.
    deadButton.interactable = true;
    EXPECT_FALSE(dimmedOf(dead));
    EXPECT_FALSE(dimmedOf(label));

    // Greyer, darker and fainter than the colour it stands for.
    const engine::Vec4 gold(1.f, 0.8f, 0.1f, 1.f);
    const engine::Vec4 d = engine::dimmedColour(gold);
    // The gap between red and blue measures how colourful it is: 0.9 for gold, and smaller means
    // greyer. The sum of the channels, 1.9 for gold, stands for brightness.
    EXPECT_LT(d.r - d.b, gold.r - gold.b);
    EXPECT_LT(d.r + d.g + d.b, gold.r + gold.g + gold.b);
    EXPECT_FLOAT_EQ(d.a, 0.5f);
}

TEST_F(UiTest, SliderFollowsTheFingerAndClampsImageFill) {
    auto& root = canvas("Canvas");
    auto& bar = scene().create("loadingBar", &root);
    bar.add<engine::RectTransform>().place({0.f, 0.f}, {400.f, 40.f});  // x 440..840
    auto& slider = bar.add<engine::Slider>();
    // Starts outside the slider's range of 0 to 1, so a callback that did not run would be
    // noticed.
    float told = -1.f;
    slider.onValueChanged.push_back([&](float v) { told = v; });
    pointer(engine::PointerEvent::Action::Down, {540.f, 360.f});
    // The finger is 100 along a bar 400 wide that starts at 440: (540 - 440) / 400 = 0.25.
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // Far beyond the bar's right end at 840. The slider pressed first keeps following the finger,
    // and the value stops at 1.
    pointer(engine::PointerEvent::Action::Move, {2000.f, 360.f});
    EXPECT_FLOAT_EQ(slider.value(), 1.f);
    EXPECT_FLOAT_EQ(told, 1.f);
    slider.setValue(-3.f);
    EXPECT_FLOAT_EQ(slider.value(), 0.f);

    auto& gauge = element("parkingImage", root, {0, 0}, {10, 10}).add<engine::Image>();
    // The steps add up to 34 * 0.03 = 1.02, just past full, so the last ones must be clamped.
    for (int i = 0; i < 34; ++i) gauge.setFillAmount(gauge.fillAmount() + 0.03f);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 1.f);
    gauge.setFillAmount(-1.f);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.f);
}

TEST_F(UiTest, ToastLastsTwoRealSecondsAndTheLatestReplacesTheEarlier) {
    // Game time almost stands still here. A toast timed by it would last far longer than this test
    // runs.
    engine.time().timeScale = 0.001f;
    ui.showToast("No Internet Connection");
    for (int i = 0; i < 60; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(ui.currentToast(), "No Internet Connection");
    // The first toast has been up for one second. The second starts its own two seconds: after 110
    // frames, about 1.83 s, it is still shown, and after 15 more, about 2.08 s, it is gone.
    ui.showToast("Sorry! No Video Available...");
    for (int i = 0; i < 110; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(ui.currentToast(), "Sorry! No Video Available...");
    for (int i = 0; i < 15; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(ui.currentToast(), "");
}

}  // namespace
