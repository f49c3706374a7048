#pragma once
#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// The soft shade a body casts on the road right under it, where the level draws no shadows: a
// child of `body` ("Shade"), an oval `width` x `length` round its middle, darkest under it and
// gone at the rim. With `flat`, it keeps flat on the road as the body rolls and pitches.
engine::SceneObject& addContactShade(engine::Scene& scene, engine::SceneObject& body, float width,
                                     float length, bool flat = false);
