#pragma once
// Internal to engine/render: SDL video and GL context.
#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// The SDL window with its OpenGL context: 3.3 core where the driver has it, else GLES 3.0
// (CITYBUS_GLES=1 asks for GLES first, to check the shaders on it).
class Window {
public:
    struct Options {
        int width = 1280, height = 720;
        bool vsync = true, fullscreen = false, hidden = false;
        std::string title;
    };
    // nullptr, with `error` filled, when there is no display or no suitable GL.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool es() const { return es_; }
    // Whether presenting waits for the display (it may be refused, as on a virtual display).
    bool vsync() const { return vsync_; }
    std::string describe() const;  // GL version and renderer, for the log
    // Drawn by the CPU (a software rasteriser), on the cores the game itself runs on.
    bool softwareRasteriser() const;
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    void toggleFullscreen();
    void swap();
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool es_ = false;
    bool vsync_ = false;
    bool fullscreen_ = false;
};

}  // namespace engine
