#pragma once
#include <vector>

namespace engine {

class Atmosphere;
class Camera;
class EdgeSmoothing;
class Engine;
class Light;
class MeshRenderer;
class MiniMap;
class PointLight;
class PostProcessing;
class SurfaceDetail;

// What one frame draws: the active and enabled render components of the loaded scenes.
struct FrameScene {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<MiniMap*> miniMaps;
    std::vector<PointLight*> pointLights;
    std::vector<EdgeSmoothing*> smoothing;
    Light* light = nullptr;
    Atmosphere* atmosphere = nullptr;
    SurfaceDetail* detail = nullptr;
    PostProcessing* post = nullptr;

    void collect(Engine& engine);
};

}  // namespace engine
