#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;
class SceneObject;

// A background load: progress 0..0.9 while loading, 1 when done. The new scene activates by
// itself once loaded (nothing holds it back).
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    std::string name_;
    int framesLeft_ = 0;
    int frames_ = 0;
    float progress_ = 0.f;
    bool done_ = false;
};

// Scenes by name and build index. Loads happen at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(std::string name, int buildIndex, Builder builder);
    bool hasScene(std::string_view name) const;
    int buildIndexOf(std::string_view name) const;  // -1 when unknown

    // Immediate load: the current frame ends in the new scene.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Background load over a few frames, with a progress fraction.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    // Whether a background load has been asked for and has not switched scenes yet.
    bool loadingInBackground() const { return !loads_.empty(); }

    Scene& active() { return *active_; }
    // Objects kept across scene changes live here.
    Scene& persistent() { return *persistent_; }
    void keepAcrossLoads(SceneObject& root);

    // Frames a background load takes (simulated: a scene builds in one go).
    void setLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    // Driven by the engine at the end of each frame.
    void advanceLoads();
    bool switchPending() const { return !pendingName_.empty(); }
    template <class F>
    void forEachScene(F&& f) {
        f(*active_);
        f(*persistent_);
    }

private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    const Entry* entry(std::string_view name) const;
    void switchTo(const Entry& entry);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingName_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    int loadFrames_ = 8;
};

}  // namespace engine
