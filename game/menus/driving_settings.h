#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
}

// The driving page of the settings: road arrows on or off, how sharply the bus answers the
// steering, and whether a gamepad in use hides the on-screen controls. Each choice is saved at
// once; a marker shows the stored one.
class DrivingSettings : public engine::Behaviour {
public:
    // Steering sensitivity in percent for the choices Low, Normal, High.
    static constexpr int kSensitivities[3] = {70, 100, 130};

    std::vector<engine::Ref<engine::SceneObject>> arrows;    // entry 0 on, 1 off
    std::vector<engine::Ref<engine::SceneObject>> steering;  // entry = index into kSensitivities
    std::vector<engine::Ref<engine::SceneObject>> pad;       // entry 0 hides, 1 keeps them

    void update() override;

    void SetArrows(int index);
    void SetSteering(int index);
    void SetPad(int index);

private:
    static void mark(std::vector<engine::Ref<engine::SceneObject>>& markers, int chosen);
};
