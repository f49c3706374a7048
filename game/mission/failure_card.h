#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Text;
}  // namespace engine

// On the result screen's crash panel: says why the mission failed, from the saved
// "FailReason". An unknown or missing reason leaves the panel's own words.
class FailureCard : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> line;

    void start() override;
};
