#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/occlusion_buffer.h"
#include "engine/render/shadow_map.h"
#include "engine/render/sky_pass.h"
#include "engine/render/surface_detail.h"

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
        int shadowRedraws = 0;  // frames the still shadow layer was drawn again
        int occluded = 0;       // objects in sight left out, wholly behind large solid boxes
    };

    SceneDrawer();
    ~SceneDrawer();
    // Compiles the shaders it cannot draw without (the others on first use); false (and log
    // lines) when the GL cannot run them.
    bool init(bool es, Log& log);
    // A new scene is loaded: the uploads of the meshes the last one dropped go now, not at the
    // next sweep, so that the new scene's first frames do not hold both.
    void sceneChanged() { sweepMeshes(); }
    std::size_t meshesHeld() const { return meshes_.size(); }
    // Culls and sorts the frame's objects and uploads their instances.
    void prepare(const FrameScene& scene, const QualityLevel& quality, Camera& camera, float aspect,
                 Stats& stats);
    // Draws the shadow map, as far as it changed; true when it drew anything. Leaves the shadow
    // map's framebuffer bound: bind the view's target next and clear it whole (a software
    // rasteriser pays dearly for a framebuffer that is bound twice in a frame).
    bool drawShadows(Stats& stats);
    // The view into the bound framebuffer, already cleared, in the viewport (x, y, width, height).
    void drawView(int x, int y, int width, int height, Stats& stats);
    Vec4 clearColor() const { return clear_; }
    // The view's projection times its view, of the frame prepared.
    const Mat4& viewProjection() const { return viewProj_; }
    // Whether what lies wholly behind large solid boxes is left out of the view (on by default).
    void setOcclusionCulling(bool on) { occlusionOn_ = on; }

private:
    struct Item {
        const GpuMesh* mesh;
        float distance;
        bool huge;
        bool receives;
        MeshInstance instance;
        bool mirrored = false;  // a negative scale: its faces wind the other way
        int order = 0;          // MeshRenderer::drawOrder
        bool detailed = false;  // takes the scene's surface detail
    };
    struct CachedMesh {
        std::weak_ptr<const Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    const GpuMesh* gpuMesh(const MeshRenderer& renderer, bool far);
    void upload();
    // Draws consecutive items with the same mesh as one instanced call, each with its lit program
    // (lit false: with the program in use).
    void drawBatches(const std::vector<Item>& items, std::size_t firstInstance, Stats& stats, bool lit);
    void sweepMeshes();
    // Leaves out of the view's lists what the frame's large solid boxes hide.
    void cullHidden(float nearPlane, Stats& stats);

    // The lit program of a shadow mode, a fog (per vertex, per pixel) and with or without
    // surface detail, built on first use; nullptr when it does not compile.
    GlProgram* lit(int shadows, int pixelFog, bool detail);
    // Programs with the point lights' code or without it: a software rasteriser pays for it at
    // every vertex it shades, lit or not. Changing releases every lit program.
    void buildLitWithPoints(bool points);
    // The program of an item in the view: with the shadow lookup when it receives shadows, with
    // per-pixel fog when it is huge (too far across to blend the fog at its corners), with the
    // detail when it takes it (without, when that does not compile). Set up for the frame on its
    // first use in it; nullptr when it does not compile (the log says).
    GlProgram* litFor(bool receives, bool huge, bool detailed);
    void setUp(GlProgram& program, int shadows);
    // Uploads the patterns when they are new; false when there are none to draw.
    bool useDetail(const SurfaceDetail& detail);

    GlProgram lit_[3][2][2];    // [shadow mode][fog][detail]
    bool litByPoints_ = false;  // lit_ has the point lights' code
    struct Ready {
        int frame = -1;  // the frame it was last set up for
        Vec2 fogFill{1.f, 0.f};
    };
    Ready ready_[3][2][2];
    Vec2 fogFill_{1.f, 0.f};  // what far things fade to in the pass being drawn
    bool es_ = false;
    Log* log_ = nullptr;
    GLuint detailTexture_ = 0;
    std::weak_ptr<const SurfaceDetail::Patterns> detailSource_;
    bool detailOn_ = false;  // this frame
    float detailFadeDistance_ = 1.f, detailFade_ = 1.f;
    float detailMetres_[SurfaceDetail::kMaxLayers] = {};
    int detailLayers_ = 0;
    int detailSize_ = 1;
    GlProgram shadow_;
    ShadowMap shadowMap_;
    SkyPass sky_;
    GLuint instances_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<MeshInstance> staging_;
    struct Motion {
        unsigned revision = 0;
        int still = 0;
        long seen = 0;
    };
    // Whether the object moved within the last frames (its shadow then goes to the live layer).
    bool moving(const MeshRenderer& renderer);

    std::vector<Item> opaque_, additive_, multiplied_, transparent_, casters_, movers_;
    std::unordered_map<const MeshRenderer*, Motion> motion_;
    bool occlusionOn_ = true;
    OcclusionBuffer occlusion_;
    std::vector<Mat4> occluders_;  // of the frame: the large solid boxes in sight
    long motionFrame_ = 0;
    std::size_t stillHash_ = 0;
    bool liveShadows_ = false;
    bool squareMoved_ = false;
    std::size_t frameStillHash_ = 0;
    std::unordered_map<const Mesh*, CachedMesh> meshes_;
    int frame_ = 0;
    // Of the frame being drawn (prepare to drawView).
    const FrameScene* scene_ = nullptr;
    Mat4 viewProj_{1.f};
    Vec3 eye_{0.f}, lightDir_{0.f, -1.f, 0.f};
    Vec4 clear_{0.f};
    Vec3 horizon_{0.f};
    float farPlane_ = 100.f;
    int shadowMode_ = 0;
    static constexpr std::size_t kPointLights = 2;
    Vec4 pointAt_[kPointLights] = {};
    Vec3 pointColor_[kPointLights] = {};
};

}  // namespace engine
