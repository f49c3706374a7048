/*
 * Checks how touch buttons, the on-screen wheel, tilt, keys and a gamepad become one
 * DrivingCommand, and how the chase camera follows its target. The fixture puts the screen
 * controls and a DrivingInput in one scene; a test feeds input and reads the result through cmd().
 * Button presses, the control type, the source and overrides show in the next cmd() without a
 * frame, while injected keys, pointer moves and gamepad values are followed by frame() before they
 * are read.
 */
#include "engine/vehicle/driving_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/vehicle/driving_button.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/on_screen_controls.h"
#include "engine/vehicle/steering_wheel_control.h"
#include "engine/vehicle/vehicle_camera.h"

using engine::ControlType;
using engine::DrivingButton;
using engine::DrivingControls;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {

// The HUD's controls and a bus's DrivingInput, without physics.
class Controls : public ::testing::Test {
protected:
    Controls() : engine_(engine::Engine::Config{}) {
        engine_.log().setEcho(false);
        DrivingControls::setType(ControlType::TouchButtons);
        DrivingControls::setSource(engine::InputSource::Desktop);
        auto& hud = scene().create("Controls");
        screen_ = &hud.add<engine::OnScreenControls>();
        auto button = [&](const char* name, DrivingButton::Role role) {
            return &scene().create(name, &hud).add<DrivingButton>(role);
        };
        screen_->gas = button("Gas", DrivingButton::Role::Gas);
        screen_->brake = button("Brake", DrivingButton::Role::Brake);
        screen_->left = button("Left", DrivingButton::Role::Left);
        screen_->right = button("Right", DrivingButton::Role::Right);
        auto& wheel = scene().create("Wheel", &hud).add<engine::SteeringWheelControl>();
        // Pointer positions have y pointing up: (100, 200) is the top of this wheel and (200, 100)
        // its right side.
        wheel.centre = {100.f, 100.f};
        screen_->wheel = &wheel;
        input_ = &scene().create("Bus").add<engine::DrivingInput>();
        frame();
    }
    // Type and source are static, so a Tilt or OnScreen choice would otherwise leak into later
    // tests in the same process.
    ~Controls() override {
        DrivingControls::setType(ControlType::TouchButtons);
        DrivingControls::setSource(engine::InputSource::Desktop);
    }
    engine::Scene& scene() { return engine_.scenes().active(); }
    void frame() { engine_.runFrame(1.f / 60.f); }
    engine::DrivingCommand cmd() const { return input_->command(); }

    engine::Engine engine_;
    engine::OnScreenControls* screen_ = nullptr;
    engine::DrivingInput* input_ = nullptr;
};

TEST_F(Controls, TouchButtonsDrivePedalsAndSteering) {
    screen_->gas->onPointerDown();
    screen_->right->onPointerDown();
    EXPECT_FLOAT_EQ(cmd().throttle, 1.f);
    EXPECT_FLOAT_EQ(cmd().steer, 1.f);
    screen_->gas->onPointerUp();
    // Gas is released first, so the -1 below can come from the brake button alone; it arrives in
    // the same throttle field that gas drives.
    screen_->brake->onPointerDown();  // the brake pedal brakes, then reverses
    screen_->right->onPointerUp();
    screen_->left->onPointerDown();
    EXPECT_FLOAT_EQ(cmd().throttle, -1.f);
    EXPECT_FLOAT_EQ(cmd().steer, -1.f);
    // Hidden buttons let go.
    scene().find("Controls/Left")->setActive(false);
    // The button was still held when it was hidden and got no onPointerUp(). Showing it again must
    // not bring the old press back.
    EXPECT_FLOAT_EQ(cmd().steer, 0.f);
    scene().find("Controls/Left")->setActive(true);
    EXPECT_FALSE(screen_->left->pressed());
}

// Button, wheel and tilt are set at the same time to different values, so the steer read back
// tells which one the control type picked: 1 from the right button, 90 / 450 = 0.2 from the wheel,
// and -0.25 doubled to -0.5 from tilt.
TEST_F(Controls, ControlTypeDecidesWhereSteeringComesFrom) {
    screen_->right->setPressed(true);
    engine_.input().setTilt(-0.25f);
    screen_->wheel->beginDrag(1, {100.f, 200.f});  // top of the wheel
    screen_->wheel->dragTo({200.f, 100.f});        // a quarter turn clockwise
    EXPECT_NEAR(screen_->wheel->angle(), 90.f, 1e-3f);

    struct Case {
        int index;
        float steer;
    };
    for (const Case& c : {Case{0, 1.f}, Case{1, 90.f / 450.f}, Case{2, -0.5f}}) {
        ASSERT_TRUE(DrivingControls::setTypeIndex(c.index));
        EXPECT_NEAR(cmd().steer, c.steer, 1e-4f) << c.index;
    }
    EXPECT_FALSE(DrivingControls::setTypeIndex(3));  // other values change nothing
    EXPECT_EQ(DrivingControls::type(), ControlType::Tilt);
    EXPECT_FALSE(DrivingControls::setTypeIndex(-1));
}

TEST_F(Controls, WheelFollowsTheDragAcrossTheTopAndSpringsBack) {
    auto& wheel = *screen_->wheel;
    wheel.beginDrag(1, {100.f, 50.f});           // bottom
    // The direction starts at -90 degrees, the bottom, and grows counter-clockwise. Steps of 10
    // degrees stay far below half a turn, so the way the wheel is being turned is clear even where
    // the angle wraps. Unclamped, the sum would be -720.
    for (int deg = 10; deg <= 720; deg += 10) {  // two turns counter-clockwise (left)
        const float a = glm::radians(-90.f + float(deg));
        wheel.dragTo(Vec2(100.f, 100.f) + 50.f * Vec2(std::cos(a), std::sin(a)));
    }
    EXPECT_FLOAT_EQ(wheel.angle(), -450.f);  // clamped at full lock
    EXPECT_FLOAT_EQ(wheel.value(), -1.f);
    // The transform turns opposite to angle(): -450 becomes +450, and 450 - 360 = 90.
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 90.f, 1e-2f);  // 450 shows as a quarter turn
    wheel.endDrag();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FLOAT_EQ(wheel.angle(), 0.f);

    // Through the UI: pointer down on the element, then the frame's move events.
    engine_.input().injectPointer({3, engine::PointerEvent::Action::Down, {100.f, 200.f}});
    frame();
    // onPointerDown() takes no position, so the Down event goes through a frame first to put
    // pointer 3 at the top; the move to the right side then counts as a quarter turn.
    wheel.onPointerDown();
    engine_.input().injectPointer({3, engine::PointerEvent::Action::Move, {200.f, 100.f}});
    frame();
    EXPECT_NEAR(wheel.angle(), 90.f, 1e-3f);
    engine_.input().injectPointer({3, engine::PointerEvent::Action::Up, {200.f, 100.f}});
    frame();
    EXPECT_FALSE(wheel.held());
}

TEST_F(Controls, KeyboardAndGamepadOnTheDesktopOnly) {
    engine_.input().injectKeyDown(Key::W);
    engine_.input().injectKeyDown(Key::Left);
    frame();
    EXPECT_FLOAT_EQ(cmd().throttle, 1.f);
    EXPECT_FLOAT_EQ(cmd().steer, -1.f);
    engine_.input().injectKeyUp(Key::W);
    engine_.input().injectKeyUp(Key::Left);
    engine_.input().injectKeyDown(Key::Down);
    engine_.input().injectKeyDown(Key::D);
    engine_.input().injectKeyDown(Key::Space);
    frame();
    EXPECT_FLOAT_EQ(cmd().throttle, -1.f);
    EXPECT_FLOAT_EQ(cmd().steer, 1.f);
    EXPECT_FLOAT_EQ(cmd().brake, 1.f);
    EXPECT_TRUE(cmd().handbrake);

    DrivingControls::setType(ControlType::Tilt);  // whatever the control type
    EXPECT_FLOAT_EQ(cmd().steer, 1.f);
    engine_.input().injectKeyUp(Key::Down);
    engine_.input().injectKeyUp(Key::D);
    engine_.input().injectKeyUp(Key::Space);
    // The arguments are steer, throttle and brake, in that order. The keys were released first so
    // that these values can come from the pad alone.
    engine_.input().setGamepad(-0.6f, 0.8f, 0.3f);
    frame();
    EXPECT_FLOAT_EQ(cmd().steer, -0.6f);
    EXPECT_FLOAT_EQ(cmd().throttle, 0.8f);
    EXPECT_FLOAT_EQ(cmd().brake, 0.3f);

    // The pad still holds 0.8 and 0.3 and no frame runs in between, so the zeros show that the
    // source is checked when the command is asked for.
    DrivingControls::setSource(engine::InputSource::OnScreen);  // a phone: the screen alone
    EXPECT_FLOAT_EQ(cmd().throttle, 0.f);
    EXPECT_FLOAT_EQ(cmd().brake, 0.f);
}

TEST_F(Controls, OverrideWinsUntilCleared) {
    screen_->gas->setPressed(true);
    // The fields are throttle, steer, brake and handbrake. Gas stays pressed throughout, so
    // throttle is back at 1 after clearing without a new press.
    input_->setOverride({-0.5f, 0.25f, 0.f, false});
    EXPECT_FLOAT_EQ(cmd().throttle, -0.5f);
    EXPECT_FLOAT_EQ(cmd().steer, 0.25f);
    input_->clearOverride();
    EXPECT_FLOAT_EQ(cmd().throttle, 1.f);
}

// Steer is the pad value times the sensitivity, then clamped to -1..1: 0.5 * 1.3 = 0.65, while
// -0.8 * 1.5 = -1.2 ends at -1.
TEST_F(Controls, SteeringSensitivityScalesThePlayersSteeringOnly) {
    struct Case {
        float sensitivity, pad, steer;
    };
    for (const Case c :
         {Case{1.f, 0.5f, 0.5f}, Case{1.3f, 0.5f, 0.65f}, Case{0.7f, 1.f, 0.7f}, Case{1.5f, -0.8f, -1.f}}) {
        SCOPED_TRACE(c.sensitivity);
        input_->steerSensitivity = c.sensitivity;
        engine_.input().setGamepad(c.pad, 0.f, 0.f);
        frame();
        EXPECT_FLOAT_EQ(cmd().steer, c.steer);
    }
    // Sensitivity is still 1.5 from the last row; a scaled override would read 0.6.
    input_->setOverride({0.f, 0.4f, 0.f, false});  // the bot and scripts steer as they say
    EXPECT_FLOAT_EQ(cmd().steer, 0.4f);
}

TEST_F(Controls, CameraTrailsItsTargetAndHoldsWhenDisabled) {
    auto& bus = scene().create("Target");
    bus.transform().setPosition({10.f, 0.f, 10.f});
    bus.transform().setEulerAngles({0.f, 90.f, 0.f});  // facing +x
    auto& cam = scene().create("Camera").add<engine::VehicleCamera>();
    cam.target = &bus;
    frame();
    // Snapped behind it at once, looking at it.
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(10.f - cam.distance, cam.height, 10.f)), 0.f,
                1e-3f);
    EXPECT_GT(cam.transform().forward().x, 0.9f);

    bus.transform().setEulerAngles({0.f, 180.f, 0.f});  // turns to face -z
    // Once it has snapped to a target the camera eases, so one step must leave it more than 1 unit
    // short of its new place on the +z side.
    frame();
    const Vec3 eased = cam.transform().position();
    EXPECT_GT(glm::distance(eased, Vec3(10.f, cam.height, 10.f + cam.distance)), 1.f);  // not there yet
    for (int i = 0; i < 240; ++i) frame();
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(10.f, cam.height, 10.f + cam.distance)), 0.f,
                0.05f);

    cam.setEnabled(false);
    const Vec3 held = cam.transform().position();
    bus.transform().setPosition({50.f, 0.f, 50.f});
    frame();
    EXPECT_EQ(cam.transform().position(), held);
    // Enabling snaps again as the first frame did: one step covers a jump of 40 units on both x
    // and z.
    cam.setEnabled(true);
    frame();
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(50.f, cam.height, 50.f + cam.distance)), 0.f,
                1e-3f);
}

}  // namespace
