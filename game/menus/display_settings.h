#pragma once

namespace engine {
class Engine;
}

// The stored render scale and frame cap, applied to the engine. A stored value outside its
// range ("RenderScale" 50..100, "FrameCap" 30 or 60) leaves the engine's value as it is.
void applyDisplaySettings(engine::Engine& engine);
