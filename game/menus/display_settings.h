#pragma once

namespace engine {
class Engine;
}

// The stored render scale and frame cap, applied to the engine. A stored value outside its
// range ("RenderScale" 50..100, "FrameCap" 30 or 60) leaves the engine's value as it is.
void applyDisplaySettings(engine::Engine& engine);
// The stored graphics level ("Graphics" 0..2) as the engine's quality level, as the game applies
// it once at its start; a value outside the range leaves the engine's level as it is.
void applyStoredGraphicsLevel(engine::Engine& engine);
