/*
 * Lets a test compare the order of lifecycle calls across objects, as recorders given the same
 * vector append to it in call order. Frame callbacks go to counters instead, which keeps the
 * journal short.
 */
#pragma once
// A behaviour that writes every lifecycle call into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace testing_support {

class Recorder : public engine::Behaviour {
public:
    // Held by reference: the journal must outlive the recorder, whose onDestroy() still writes to
    // it.
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        // Opt-in, since an entry per frame would swamp the others.
        if (logUpdates) note("update");
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override { ++lateUpdates; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    bool logUpdates = false;

private:
    // An object named "Bus" yields "Bus:awake".
    void note(const char* what) { journal_.push_back(object().name() + ":" + what); }
    std::vector<std::string>& journal_;
};

}  // namespace testing_support
