// Key navigation through the UI model: the focus moves between reachable buttons, Enter clicks.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

using engine::Key;
using engine::SceneObject;
using engine::Vec2;

namespace {

struct FocusTest : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    engine::UiSystem& ui = engine.add(std::make_unique<engine::UiSystem>());
    SceneObject* root = nullptr;
    int clicks[5] = {};

    // A 3-button row in the middle (left, centre, right) and one button below the centre.
    FocusTest() {
        engine.log().setEcho(false);
        root = &engine.scenes().active().create("Canvas");
        root->add<engine::Canvas>();
        add("Left", {340.f, 360.f}, 0);
        add("Centre", {640.f, 380.f}, 1);
        add("Right", {940.f, 360.f}, 2);
        add("Below", {700.f, 150.f}, 3);
    }
    SceneObject& add(const char* name, Vec2 centre, int i) {
        auto& o = engine.scenes().active().create(name, root);
        o.add<engine::RectTransform>().place(centre - Vec2(640.f, 360.f), {200.f, 80.f});
        o.add<engine::Image>();
        o.add<engine::Button>().addListener([this, i] { ++clicks[i]; });
        return o;
    }
    void key(Key k) {
        engine.input().injectKeyDown(k);
        engine.runFrame(1.f / 60.f);
        engine.input().injectKeyUp(k);
        engine.runFrame(1.f / 60.f);
    }
    std::string focused() {
        SceneObject* o = ui.focus().focused();
        return o ? o->name() : "";
    }
};

TEST_F(FocusTest, ArrowsMoveToTheNearestButtonThatWayAndEnterPressesIt) {
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(ui.focus().focusedRect());
    key(Key::Enter);  // nothing focused: nothing pressed
    EXPECT_EQ(clicks[1], 0);
    key(Key::Right);  // the first arrow focuses the button nearest the centre
    EXPECT_EQ(focused(), "Centre");
    EXPECT_TRUE(ui.focus().focusedRect());
    const struct {
        Key key;
        const char* to;
    } moves[] = {{Key::Right, "Right"}, {Key::Right, "Right"},  // at the edge it stays
                 {Key::Left, "Centre"}, {Key::Left, "Left"},   {Key::Down, "Below"}, {Key::Up, "Centre"}};
    for (const auto& m : moves) {
        key(m.key);
        EXPECT_EQ(focused(), m.to);
    }
    key(Key::Enter);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[0] + clicks[2] + clicks[3], 0);
}

TEST_F(FocusTest, ButtonsAFingerCouldNotPressAreSkipped) {
    engine.scenes().active().find("Canvas/Centre")->get<engine::Button>()->interactable = false;
    auto& cover = add("Cover", {340.f, 360.f}, 4);  // drawn over Left: Left is out of reach
    cover.get<engine::Button>()->setEnabled(false);
    key(Key::Right);
    EXPECT_EQ(focused(), "Below");
    key(Key::Up);
    EXPECT_EQ(focused(), "Right");
    key(Key::Left);
    EXPECT_EQ(focused(), "Below");  // neither the inert centre nor the covered left
    // A focused button that goes away loses the focus.
    engine.scenes().active().find("Canvas/Below")->setActive(false);
    engine.runFrame(1.f / 60.f);
    EXPECT_EQ(focused(), "");
    key(Key::Enter);
    EXPECT_EQ(clicks[3], 0);
}

TEST_F(FocusTest, SwitchedOffTheArrowsDoNothing) {
    ui.focus().enabled = false;
    key(Key::Right);
    key(Key::Enter);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2] + clicks[3], 0);
}

}  // namespace
