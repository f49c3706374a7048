#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/shadow_map.h"

namespace engine {

class Camera;
class Log;
class MeshRenderer;
struct FrameScene;
struct Mesh;
struct QualityLevel;

// The 3D view: the shadow pass, the opaque objects front to back in instanced batches,
// then the transparent ones back to front.
class SceneDrawer {
public:
    struct Stats {
        long triangles = 0;
        int drawCalls = 0;
        int objects = 0;
    };

    SceneDrawer();
    ~SceneDrawer();
    // Compiles the shaders; false (and log lines) when the GL cannot run them.
    bool init(bool es, Log& log);
    // Draws into the bound framebuffer, in the viewport (x, y, width, height) of it.
    void draw(const FrameScene& scene, const QualityLevel& quality, Camera& camera, int width, int height, int x, int y,
              Stats& stats);

private:
    struct Item {
        const GpuMesh* mesh;
        float distance;
        MeshInstance instance;
    };
    struct CachedMesh {
        std::weak_ptr<const Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    const GpuMesh* gpuMesh(const MeshRenderer& renderer);
    void upload();
    // Draws consecutive items with the same mesh as one instanced call.
    void drawBatches(const std::vector<Item>& items, std::size_t firstInstance, Stats& stats);
    void sweepMeshes();

    GlProgram lit_[3];
    GlProgram shadow_;
    ShadowMap shadowMap_;
    GLuint instances_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<MeshInstance> staging_;
    std::vector<Item> opaque_, transparent_, casters_;
    std::unordered_map<const Mesh*, CachedMesh> meshes_;
    int frame_ = 0;
};

}  // namespace engine
