/*
 * Turns SDL's events and the game controller's state into the engine's own input. pump first
 * drains the event queue through handle, then has pad read the controller once. Mouse and touch
 * positions pass through reference, so the engine receives them in letterbox reference units
 * whatever the window's size. The mouse is pointer 0 and fingers count from 1, so the two never
 * share a number.
 */
#include "engine/render/event_pump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/letterbox.h"
#include "engine/render/window.h"
#include "engine/ui/reference_frame.h"

namespace engine {

namespace {
// Reference pixels from the screen's centre that count as a full tilt.
constexpr float kTiltSpan = 400.f;
}  // namespace

// Letters and digits are mapped by offset: SDLK_c is 2 past SDLK_a and gives Key::A + 2. This
// relies on Key listing A to Z and Num0 to Num9 in unbroken order. Keys not listed give Unknown,
// which handle drops.
Key keyFromKeycode(int code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        default:
            return Key::Unknown;
    }
}

EventPump::EventPump(Engine& engine, Window& window) : engine_(engine), window_(window) {}

EventPump::~EventPump() {
    // SDL must still be running here, so the pump has to go before SDL shuts down.
    if (controller_) SDL_GameControllerClose(controller_);
}

// In a window 800 points wide with 1600 drawable pixels, x = 400 becomes pixel 800 before the
// letterbox maps it. The std::max calls keep a zero window size from dividing by zero.
Vec2 EventPump::reference(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window_.windowSize(ww, wh);
    window_.drawableSize(dw, dh);
    // Window points to drawable pixels (they differ on high-density screens).
    const Vec2 px(x * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1)),
                  y * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1)));
    return Letterbox(dw, dh).toReference(px);
}

float EventPump::canvasWidth() const {
    int dw = 1, dh = 1;
    window_.drawableSize(dw, dh);
    return Letterbox(dw, dh).referenceSize().x;
}

void EventPump::pointer(int id, PointerEvent::Action action, const Vec2& at) {
    PointerEvent e;
    e.id = id;
    e.action = action;
    e.position = at;
    engine_.input().injectPointer(e);
}

void EventPump::handle(const SDL_Event& e) {
    Input& in = engine_.input();
    switch (e.type) {
        case SDL_QUIT:
            engine_.requestQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats a held key; dropping the repeats leaves one key down for each
            // press.
            if (e.key.repeat) break;
            const Key key = keyFromKeycode(e.key.keysym.sym);
            if (key == Key::Unknown) break;
            if (e.type == SDL_KEYDOWN) {
                // F11 switches the window here and is still injected as a key like the others.
                if (key == Key::F11) window_.toggleFullscreen();
                in.injectKeyDown(key);
            } else {
                in.injectKeyUp(key);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. The finger events
            // below already cover them, so taking these too would count each touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
            pointer(0, mouseHeld_ ? PointerEvent::Action::Down : PointerEvent::Action::Up,
                    reference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // `at` is in reference units, as is canvasWidth, so the tilt does not depend on the
            // window's size: 200 units right of the centre gives 200 / 400 = 0.5, and from 400 on
            // it stays at 1.
            const Vec2 at = reference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // A desktop has no accelerometer: where the mouse stands across the screen tilts the
            // "device" (used only when the tilt controls are chosen).
            in.setTilt(std::clamp((at.x - 0.5f * canvasWidth()) / kTiltSpan, -1.f, 1.f));
            // A finger moves only while it touches: so does the mouse.
            if (mouseHeld_) pointer(0, PointerEvent::Action::Move, at);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int ww = 1, wh = 1;
            window_.windowSize(ww, wh);
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // points, which is what reference expects.
            const Vec2 at =
                reference(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            int id = 0;
            // Numbers are used again: with fingers 1 and 2 down, lifting 1 lets the next touch
            // become 1 while the other stays 2.
            if (e.type == SDL_FINGERDOWN) {
                // The smallest number from 1 that no finger on the screen holds.
                id = 1;
                while (std::any_of(fingers_.begin(), fingers_.end(),
                                   [&](const auto& f) { return f.second == id; }))
                    ++id;
                fingers_[e.tfinger.fingerId] = id;
            } else {
                auto it = fingers_.find(e.tfinger.fingerId);
                // A move or lift of a finger whose touch was not seen has no number, so it is
                // ignored.
                if (it == fingers_.end()) break;
                id = it->second;
                // The number was copied to `id` first, so the Up event still carries it after the
                // erase.
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
            }
            pointer(id,
                    e.type == SDL_FINGERDOWN ? PointerEvent::Action::Down
                    : e.type == SDL_FINGERUP ? PointerEvent::Action::Up
                                             : PointerEvent::Action::Move,
                    at);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller opened stays in use; one added meanwhile is ignored. `which` is
            // a device index in this event but an instance id in the removal event, hence the
            // lookup there.
            if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // Without this the last steering and pedal values would stay in force after the
                // controller is gone.
                in.setGamepad(0.f, 0.f, 0.f);
            }
            break;
        default:
            break;
    }
}

void EventPump::pad() {
    if (!controller_) return;
    auto axis = [&](SDL_GameControllerAxis a) {
        // SDL's axes run from -32768 to 32767, so full left comes out slightly below -1; the clamp
        // below corrects that.
        return static_cast<float>(SDL_GameControllerGetAxis(controller_, a)) / 32767.f;
    };
    float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    // Dead zone for a stick that does not rest exactly at the centre: 0.10 becomes 0, while 0.12
    // and more pass unscaled.
    steer = std::abs(steer) < 0.12f ? 0.f : std::clamp(steer, -1.f, 1.f);
    const float throttle = std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.f, 1.f);
    const float brake = std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.f, 1.f);
    engine_.input().setGamepad(steer, throttle, brake);
    // B (or Back) is the back key, Y the horn, X the brake key; A is the enter key (it presses
    // the focused button and skips a cut-scene), the d-pad moves the focus as the arrow keys do,
    // Start pauses (P).
    auto button = [&](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(controller_, b) != 0;
    };
    // Entry i here belongs to entry i of `keys`, and padKeys_ follows the same order, so the three
    // must change together. B and Back share one entry: pressing the second while the first is
    // held sends nothing new.
    const bool held[9] = {button(SDL_CONTROLLER_BUTTON_B) || button(SDL_CONTROLLER_BUTTON_BACK),
                          button(SDL_CONTROLLER_BUTTON_Y),
                          button(SDL_CONTROLLER_BUTTON_X),
                          button(SDL_CONTROLLER_BUTTON_A),
                          button(SDL_CONTROLLER_BUTTON_DPAD_UP),
                          button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                          button(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                          button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                          button(SDL_CONTROLLER_BUTTON_START)};
    const Key keys[9] = {Key::Escape, Key::H,    Key::Space, Key::Enter, Key::Up,
                         Key::Down,   Key::Left, Key::Right, Key::P};
    // Only changes since the last call are injected, so a held button sends one key down, and one
    // key up when released.
    for (int i = 0; i < 9; ++i)
        if (held[i] != padKeys_[i]) {
            padKeys_[i] = held[i];
            held[i] ? engine_.input().injectKeyDown(keys[i]) : engine_.input().injectKeyUp(keys[i]);
        }
}

void EventPump::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Polling the events also refreshes SDL's controller state, so the buttons and axes are read
    // after it.
    pad();
}

}  // namespace engine
