#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// Subtitles for the sounds that carry meaning: each shows its caption for a few seconds of
// real time; a later one replaces an earlier. Shown whether or not the sound is on.
class SoundCaption : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> box;  // shown while a caption is up; a child of this object
    engine::Ref<engine::Text> text;
    static constexpr float kSeconds = 2.5f;

    void Show(const std::string& caption);

private:
    engine::Routine hideLater();
    RoutineId hiding_ = 0;
};
