#pragma once

namespace engine {
class SceneObject;
}

namespace guidance {

// The bay the bus is to stop on now: the current parking point's pickup bay while its pickup
// stop is shown and no passengers ride, else the destination bay once that stop is shown.
// Null when neither is shown (a cut-scene, the end of a level) or there is no mission.
engine::SceneObject* currentBay();

}  // namespace guidance
