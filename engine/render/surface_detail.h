#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Fine detail on the lit faces that ask for it (MeshRenderer::detailLayer): a grey pattern per
// layer that brightens or darkens a face's colour where it lies (128 leaves it as it is).
// Faces that look up or down take it across the ground, the others along their length and up,
// each repeating every `metres`. It fades out toward `fadeDistance`, and only the quality levels
// with surface detail draw it. The first active one in the loaded scenes counts.
class SurfaceDetail final : public Component {
public:
    static constexpr int kMaxLayers = 6;
    struct Layer {
        std::vector<std::uint8_t> pixels;  // size x size, row by row
        float metres = 4.f;                // across one repeat
    };
    struct Patterns {
        int size = 0;  // pixels across every layer, a power of two
        std::vector<Layer> layers;
    };
    // Shared and never changed once set: set new patterns to change them.
    std::shared_ptr<const Patterns> patterns;
    float fadeDistance = 60.f;  // metres from the eye
};

}  // namespace engine
