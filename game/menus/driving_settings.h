#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
}

// The driving page of the settings: road arrows on or off, how sharply the bus answers the
// steering, whether a gamepad in use hides the on-screen controls, and whether rain falls
// (off spares a slow phone the streaks and their sound; a wet road stays wet). Each choice is saved at
// once; a marker shows the stored one.
class DrivingSettings : public engine::Behaviour {
public:
    // Steering sensitivity in percent for the choices Low, Normal, High.
    static constexpr int kSensitivities[3] = {70, 100, 130};

    std::vector<engine::Ref<engine::SceneObject>> arrows;    // entry 0 on, 1 off
    std::vector<engine::Ref<engine::SceneObject>> steering;  // entry = index into kSensitivities
    std::vector<engine::Ref<engine::SceneObject>> pad;       // entry 0 hides, 1 keeps them
    std::vector<engine::Ref<engine::SceneObject>> weather;   // entry 0 rain shown, 1 spared

    void update() override;

    void SetArrows(int index);
    void SetSteering(int index);
    void SetPad(int index);
    void SetWeather(int index);

private:
    static void mark(std::vector<engine::Ref<engine::SceneObject>>& markers, int chosen);
};
