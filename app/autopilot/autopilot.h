#pragma once
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class DrivePilot;

// The player bot: plays the game through the same inputs a person uses. In the garage it takes
// the selected bus and goes on, in the level list the highest unlocked level, in the driving scene
// it drives (DrivePilot), on the result screen it goes to the next level, or restarts a failed one.
class Autopilot {
public:
    explicit Autopilot(engine::Engine& engine);
    ~Autopilot();

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // Before every frame.
    void beforeFrame();

private:
    void menus(const std::string& scene);
    bool tap(const std::string& path);
    // The level page at rest in the middle of the screen (1 to 4), or 0.
    int shownPage() const;
    void releaseControls();

    engine::Engine& engine_;
    std::unique_ptr<DrivePilot> driver_;
    std::string scene_;
    double nextTap_ = 0.0;
    bool enabled_ = false;
};

}  // namespace app
