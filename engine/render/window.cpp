/*
 * Opens an SDL window with an OpenGL 3.3 core or GLES 3.0 context and owns both until destruction.
 * open() works in a fixed order: video subsystem, window attributes, window, context, then vsync,
 * each step relying on the one before. The GL string queries and swapping rely on the context that
 * open() made current.
 */
#include "engine/render/window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
// SDL reads these attributes when the context is created, so each attempt sets all three again and
// nothing is left over from a failed one. On failure context is null.
bool tryContext(SDL_Window* window, bool es, SDL_GLContext& context) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}
}  // namespace

std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
    // Fingers are handled as fingers; no mouse events made up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse direction too: the mouse does not produce touch events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A variable set to an empty string counts as not set.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // Nothing to show a window on: say so before SDL probes its drivers (and prints their
    // complaints).
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drawing off screen: a window nobody sees. That is
    // no display unless asked for by name (SDL_VIDEODRIVER=offscreen, for tests).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !set("SDL_VIDEODRIVER")) {
        error = "no display (DISPLAY is not set or cannot be opened)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: no pads is fine
    // These describe the window's pixel format, so they must be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // High DPI lets the drawable have more pixels than the window has units, hence the two size
    // queries below.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    const char* gles = std::getenv("CITYBUS_GLES");
    // Only the exact value "1" tries GLES first; otherwise desktop GL goes first. The other kind
    // is the fallback either way, and es_ records which one worked.
    const bool esFirst = gles && std::strcmp(gles, "1") == 0;
    if (tryContext(w->window_, esFirst, w->context_)) {
        w->es_ = esFirst;
    } else if (tryContext(w->window_, !esFirst, w->context_)) {
        w->es_ = !esFirst;
    } else {
        // The SDL error is copied before w goes out of scope and its destructor tears the window
        // down.
        error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent. vsync_
    // is true only when it was asked for, SDL accepted it and the interval reads back as non-zero.
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

// Reverse order of creation: the context goes before its window, and both before the video
// subsystem. The checks cover an open() that stopped halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// glGetString can return null, for instance with no current context; "?" then stands in.
std::string Window::describe() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

// Looks for the name of a known CPU renderer anywhere in the renderer string. The match is
// case-sensitive, and a null string gives false.
bool Window::softwareRasteriser() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// In pixels, the unit for the GL viewport; windowSize gives window units. At a display scale of 2,
// an 800 by 600 window can have a 1600 by 1200 drawable.
void Window::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void Window::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // The desktop variant keeps the display's current mode; 0 returns to an ordinary window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Can wait for the display's refresh when vsync is on.
void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
