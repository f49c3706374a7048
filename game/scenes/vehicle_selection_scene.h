#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// "Vehicle Selection": the garage. Six buses on a turntable with their detail panels, prices
// and lock markers, the sliding menu buttons, the first-run privacy prompt, the settings
// panel, the free-cash offer, the exit dialog and the not-enough-cash message.
void buildVehicleSelection(engine::Scene& scene);

}  // namespace scenes
