/*
 * Keeps a table of scene builders and swaps the active scene for a newly built one. Load requests
 * only record a name or queue a SceneLoad; advanceLoads() later picks one target and passes its
 * entry to switchTo(). A second, persistent scene sits outside that swap and holds the objects
 * that must survive it.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "", -1)),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    active_.reset();
    persistent_.reset();
}

void SceneManager::registerScene(std::string name, int buildIndex, Builder builder) {
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

// The first match wins, so a name registered twice always yields its earlier entry.
const SceneManager::Entry* SceneManager::entry(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::hasScene(std::string_view name) const { return entry(name) != nullptr; }

int SceneManager::buildIndexOf(std::string_view name) const {
    const Entry* e = entry(name);
    return e ? e->buildIndex : -1;
}

// A later valid request replaces one still pending; an unknown name leaves the pending one as it
// was.
void SceneManager::loadScene(std::string_view name) {
    if (!entry(name)) {
        engine_.log().error("Scene '" + std::string(name) + "' is not in the build");
        return;
    }
    pendingName_ = std::string(name);
}

void SceneManager::loadScene(int buildIndex) {
    for (auto& e : entries_)
        if (e.buildIndex == buildIndex) {
            pendingName_ = e.name;
            return;
        }
    engine_.log().error("No scene with build index " + std::to_string(buildIndex));
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    if (!entry(name)) {
        engine_.log().error("Scene '" + std::string(name) + "' is not in the build");
        return load;  // never completes
    }
    load->framesLeft_ = loadFrames_;
    loads_.push_back(load);
    return load;
}

// Moves the whole tree, starting from its topmost object, even when given a child.
void SceneManager::keepAcrossLoads(SceneObject& root) {
    Transform* top = root.transform().root();
    top->object().scene().moveTo(top->object(), *persistent_);
}

void SceneManager::advanceLoads() {
    std::vector<std::shared_ptr<SceneLoad>> completing;
    for (auto& l : loads_) {
        ++l->frames_;
        // With framesLeft_ at 3, progress reads 0.3, 0.6, then 0.9; only a finished load shows 1.
        l->progress_ =
            std::min(0.9f, 0.9f * static_cast<float>(l->frames_) / static_cast<float>(l->framesLeft_));
        if (l->frames_ >= l->framesLeft_) completing.push_back(l);
    }
    // A pending loadScene() beats finished async loads; among those, the last queued wins.
    if (pendingName_.empty() && !completing.empty()) pendingName_ = completing.back()->name_;
    if (pendingName_.empty()) return;

    const Entry* e = entry(pendingName_);
    // Cleared before the switch, so that a load requested by the new scene's awake() or start()
    // stays pending for the next call.
    pendingName_.clear();
    for (auto& l : completing) {
        l->progress_ = 1.f;
        l->done_ = true;
    }
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](auto& l) { return l->done_; }),
                 loads_.end());
    if (e) switchTo(*e);
}

void SceneManager::switchTo(const Entry& e) {
    engine_.notifySceneUnloading(*active_);
    active_->unloadAll();
    active_ = std::make_unique<Scene>(engine_, e.name, e.buildIndex);
    Scene& scene = *active_;
    // Holds back awake() until the builder has created everything, so objects can find each other
    // there.
    scene.beginBatch();
    e.builder(scene);
    scene.endBatch();
    engine_.notifySceneLoaded(scene);
    // Started as it loads, not at the next frame: it is drawn first at the end of this one, and
    // would show for that frame as built, before its behaviours set it up (a night level in
    // daylight).
    scene.runStarts();
}

}  // namespace engine
