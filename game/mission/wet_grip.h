#pragma once

namespace engine {
class SceneObject;
}

// A wet road: the bus's tyres, its brakes and its grip assist keep `share` (0..1) of their
// strength, so it slides sooner and takes longer to stop. A share of 1 leaves the bus as built.
// Reports false when the bus lacks its controller or its grip assist.
bool applyWetGrip(engine::SceneObject& bus, float share);
