/*
 * Checks how SDL keycodes become the engine's keys, comparing a table of codes with what the event
 * pump's mapping returns.
 */
#include <gtest/gtest.h>

#include "engine/render/event_pump.h"

namespace {

TEST(SdlKeys, DrivingKeysAndTheBackKey) {
    // Two codes may share a key: Escape and the back key both give Escape. Caps Lock has no key of
    // its own and must come out as Unknown.
    const std::pair<int, engine::Key> table[] = {
        {SDLK_UP, engine::Key::Up},         {SDLK_DOWN, engine::Key::Down},
        {SDLK_LEFT, engine::Key::Left},     {SDLK_RIGHT, engine::Key::Right},
        {SDLK_w, engine::Key::W},           {SDLK_a, engine::Key::A},
        {SDLK_s, engine::Key::S},           {SDLK_d, engine::Key::D},
        {SDLK_SPACE, engine::Key::Space},   {SDLK_h, engine::Key::H},
        {SDLK_ESCAPE, engine::Key::Escape}, {SDLK_AC_BACK, engine::Key::Escape},
        {SDLK_z, engine::Key::Z},           {SDLK_0, engine::Key::Num0},
        {SDLK_9, engine::Key::Num9},        {SDLK_F11, engine::Key::F11},
        {SDLK_RETURN, engine::Key::Enter},  {SDLK_CAPSLOCK, engine::Key::Unknown},
    };
    for (const auto& [code, key] : table) EXPECT_EQ(engine::keyFromKeycode(code), key) << code;
}

}  // namespace
