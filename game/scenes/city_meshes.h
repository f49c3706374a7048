#pragma once
#include <memory>

#include "engine/render/mesh.h"

namespace scenes {

// A tree's crown, 1 across: a ball of leafy facets, each lit on its own and a little lumpy, the
// ones below darker as the crown shades its own underside. Shared by every crown. The far one
// has a quarter of the facets.
std::shared_ptr<const engine::Mesh> crownMesh(bool far = false);
// A flat 1 x 1 sheet cut into cells, so that what is worked out at its corners (the sky it
// mirrors) changes across it as it would at each point.
std::shared_ptr<const engine::Mesh> gridMesh();

}  // namespace scenes
