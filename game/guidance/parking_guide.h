#pragma once
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class MeshRenderer;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

// Near the bay, teaches lining up: the bay's painted outline brightens, and a cue under the
// road shows where the bus's stop detector sits across the bay's centre line (a dot on a
// track) and says what to do: turn, move over, or stop.
class ParkingGuide : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::RectTransform> dot;
    engine::Ref<engine::Text> cue;

    static constexpr float kShowWithin = 30.f;    // metres from the bay's centre
    static constexpr float kLinedUp = 0.5f;       // metres off the centre line that still count as on it
    static constexpr float kTrackMetres = 2.f;    // metres either side the track shows
    static constexpr float kTrackPixels = 120.f;  // its half length on screen
    static constexpr engine::Vec4 kBright{1.f, 0.97f, 0.6f, 1.f};

    void update() override;

    // Where the detector is in the bay's frame: metres right of its centre line, and degrees
    // the bus is turned right of the bay's direction.
    struct Lineup {
        float across = 0.f;
        float turned = 0.f;
    };
    static Lineup lineup(const engine::SceneObject& bay, const engine::Vec3& at, const engine::Vec3& forward);
    // What the cue says for a lineup.
    static const char* advice(const Lineup& l);

private:
    void brighten(engine::SceneObject* bay);

    engine::Ref<engine::SceneObject> litBay_;
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, engine::Vec4>> lit_;  // with their own colours
};
