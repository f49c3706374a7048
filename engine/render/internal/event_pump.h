#pragma once
// Internal to engine/render.
#include <SDL.h>

#include <map>

#include "engine/core/input.h"

namespace engine {

class Engine;
class Window;

// The key of an SDL key code (Android's back key is the back key), Unknown for the rest.
Key keyFromKeycode(int sdlKeycode);

// Turns the window's events into Input: keys, the mouse as pointer 0, fingers as pointers 1
// and up (all in the UI's reference coordinates over the whole window), the first game
// controller as the gamepad. Closing the window asks the engine to quit; F11 toggles
// fullscreen.
class EventPump {
public:
    EventPump(Engine& engine, Window& window);
    ~EventPump();
    void pump();

private:
    void handle(const SDL_Event& e);
    Vec2 reference(float windowX, float windowY) const;  // window points
    float canvasWidth() const;                           // of the UI's reference frame on this window
    void pointer(int id, PointerEvent::Action action, const Vec2& at);
    void pad();

    Engine& engine_;
    Window& window_;
    SDL_GameController* controller_ = nullptr;
    std::map<SDL_FingerID, int> fingers_;
    bool mouseHeld_ = false;
    bool padKeys_[9] = {};  // back, horn, brake, press, the d-pad's four and pause, held on the pad
};

}  // namespace engine
