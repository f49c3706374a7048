#include "engine/render/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/quality.h"
#include "engine/core/transform.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/frame_scene.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/point_light.h"
#include "engine/render/shader_sources.h"

namespace engine {

namespace {
constexpr float kHugeRadius = 150.f;  // metres
constexpr int kSettleFrames = 30;     // frames without a move before a caster counts as still
// Radius over distance under a 60-degree view: a radius of about 30 pixels at 720 rows. A
// narrower view shows things larger, so the share shrinks with it.
constexpr float kFarSize = 0.05f;
const float kFarSizeView = std::tan(glm::radians(30.f));
// The near lights shine on what is at most this big (a long bus) and are the ones nearest a
// point this far ahead of the camera (where a chase camera's subject is).
constexpr float kPointLitRadius = 10.f;
constexpr float kFocusAhead = 10.f;
// A solid box at least this big (its bounding radius, in metres) may hide what lies behind it: a
// building, not a kerb stone or a post, which hide little and would cost their faces.
constexpr float kOccluderRadius = 3.f;
}  // namespace

SceneDrawer::SceneDrawer() = default;

SceneDrawer::~SceneDrawer() {
    if (instances_) glDeleteBuffers(1, &instances_);
    if (detailTexture_) glDeleteTextures(1, &detailTexture_);
}

GlProgram* SceneDrawer::lit(int shadows, int pixelFog, bool detail) {
    GlProgram& p = lit_[shadows][pixelFog][detail];
    if (p.valid() || p.failed()) return p.failed() ? nullptr : &p;
    const std::string defines =
        "#define SHADOWS " + std::to_string(shadows) + "\n#define PIXEL_FOG " + std::to_string(pixelFog) +
        "\n#define DETAIL " + (detail ? "1" : "0") + "\n#define DETAIL_LAYERS " +
        std::to_string(SurfaceDetail::kMaxLayers) + "\n#define POINT_LIGHTS " +
        (litByPoints_ ? std::to_string(kPointLights) : "0") + "\n" + std::string(ShaderSources::skyGradient);
    std::string error;
    if (!p.build(ShaderSources::litVertex, ShaderSources::litFragment, defines, es_, error)) {
        log_->error("Renderer: lit shader " + std::to_string(shadows) + "/" + std::to_string(pixelFog) + "/" +
                    (detail ? "1" : "0") + " does not compile: " + error);
        return nullptr;
    }
    return &p;
}

void SceneDrawer::buildLitWithPoints(bool points) {
    if (points == litByPoints_) return;
    litByPoints_ = points;
    for (auto& byFog : lit_)
        for (auto& byDetail : byFog)
            for (GlProgram& p : byDetail) p.release();
    for (auto& byFog : ready_)
        for (auto& byDetail : byFog)
            for (Ready& r : byDetail) r = Ready{};
}

GlProgram* SceneDrawer::litFor(bool receives, bool huge, bool detailed) {
    const int shadows = receives ? shadowMode_ : 0;
    const int fog = huge ? 1 : 0;
    bool detail = detailed && detailOn_;
    GlProgram* p = lit(shadows, fog, detail);
    if (!p && detail) {
        detail = false;
        p = lit(shadows, fog, false);
    }
    if (!p) return nullptr;
    Ready& ready = ready_[shadows][fog][detail];
    if (ready.frame != frame_) {
        setUp(*p, shadows);
        ready = Ready{frame_};
    }
    if (ready.fogFill != fogFill_) {
        p->use();
        p->set("uFogFill", fogFill_);
        ready.fogFill = fogFill_;
    }
    return p;
}

void SceneDrawer::setUp(GlProgram& p, int shadows) {
    const Light* light = scene_->light;
    const Atmosphere* air = scene_->atmosphere;
    const bool fog = !air || air->fog;
    const float fogStart = air ? std::min(air->fogStart, farPlane_ * 0.9f) : farPlane_ * 0.35f;
    p.use();
    p.set("uViewProj", viewProj_);
    p.set("uAlpha", 1.f);
    p.set("uFogFill", Vec2(1.f, 0.f));
    p.set("uLightDir", -lightDir_);
    p.set("uLightColor", light ? light->color * light->intensity : Vec3(1.f));
    p.set("uAmbient", air ? air->ambient : Vec3(0.42f, 0.46f, 0.55f));
    p.set("uEye", eye_);
    p.set("uSkyHorizon", horizon_);
    p.set("uSkyZenith", air ? air->skyZenith : Vec3(clear_));
    p.set("uSkyOn", air && air->sky ? 1.f : 0.f);
    p.set("uFog", fog ? Vec2(fogStart, 1.f / std::max(farPlane_ - fogStart, 1.f)) : Vec2(1e9f, 0.f));
    if (litByPoints_) {
        p.set("uPointAt", pointAt_, static_cast<int>(kPointLights));
        p.set("uPointColor", pointColor_, static_cast<int>(kPointLights));
    }
    if (detailOn_) {
        p.set("uDetail", 1);
        p.set("uDetailFade", detailFade_);
        p.set("uDetailSize", static_cast<float>(detailSize_));
        p.set("uDetailMetres", detailMetres_, SurfaceDetail::kMaxLayers);
    }
    if (shadows) {
        p.set("uShadowMatrix", shadowMap_.textureMatrix());
        p.set("uShadowStrength", std::clamp(light ? light->shadowStrength : 0.f, 0.f, 1.f));
        p.set("uShadowMap", 0);
    }
}

bool SceneDrawer::init(bool es, Log& log) {
    es_ = es;
    log_ = &log;
    // The plainest now, to find out at the start whether the GL can draw at all; the others when
    // a frame first asks for them, so a start compiles only what its quality level draws.
    if (!lit(0, 0, false)) return false;
    std::string error;
    if (!shadow_.build(ShaderSources::shadowVertex, ShaderSources::shadowFragment, "", es, error)) {
        log.error("Renderer: shadow shader does not compile: " + error);
        return false;
    }
    shadowMap_.init();
    if (!sky_.init(es, log)) return false;
    glGenBuffers(1, &instances_);
    return true;
}

const GpuMesh* SceneDrawer::gpuMesh(const MeshRenderer& r, bool far) {
    std::shared_ptr<const Mesh> mesh = r.kind != MeshKind::Custom ? MeshFactory::shared(r.kind, far)
                                       : far && r.farMesh()       ? r.farMesh()
                                                                  : r.customMesh();
    if (!mesh) return nullptr;
    auto it = meshes_.find(mesh.get());
    // A freed mesh's address may come back for a new one: the weak pointer tells them apart.
    if (it != meshes_.end() && it->second.source.lock() == mesh) return it->second.gpu.get();
    CachedMesh& c = meshes_[mesh.get()];
    c.source = mesh;
    c.gpu = std::make_unique<GpuMesh>(*mesh);
    return c.gpu.get();
}

bool SceneDrawer::useDetail(const SurfaceDetail& detail) {
    const std::shared_ptr<const SurfaceDetail::Patterns> patterns = detail.patterns;
    if (!patterns || patterns->size <= 0 || patterns->layers.empty()) return false;
    detailLayers_ = std::min<int>(static_cast<int>(patterns->layers.size()), SurfaceDetail::kMaxLayers);
    for (int i = 0; i < SurfaceDetail::kMaxLayers; ++i)
        detailMetres_[i] =
            i < detailLayers_ ? std::max(patterns->layers[static_cast<std::size_t>(i)].metres, 0.01f) : 1.f;
    detailFadeDistance_ = std::max(detail.fadeDistance, 1.f);
    detailFade_ = 1.f / detailFadeDistance_;
    if (detailSource_.lock() == patterns) return true;
    detailSource_ = patterns;
    if (!detailTexture_) glGenTextures(1, &detailTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, detailTexture_);
    const int size = patterns->size;
    detailSize_ = size;
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, size, size, detailLayers_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    const std::vector<std::uint8_t> flat(static_cast<std::size_t>(size * size), 128);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < detailLayers_; ++i) {
        const auto& pixels = patterns->layers[static_cast<std::size_t>(i)].pixels;
        const bool whole = pixels.size() == flat.size();  // a layer of the wrong size changes nothing
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, size, size, 1, GL_RED, GL_UNSIGNED_BYTE,
                        whole ? pixels.data() : flat.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// Frees the GPU copies whose mesh has no owner left. It must run before the frame's lists are
// built, since their items point at these copies.
void SceneDrawer::sweepMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
}

void SceneDrawer::upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t bytes = staging_.size() * sizeof(MeshInstance);
    if (staging_.size() > instanceCapacity_) {
        // Leaves half as much again to spare: 400 instances reserve 600, so the capacity holds
        // while a scene grows slowly.
        instanceCapacity_ = std::max<std::size_t>(staging_.size() * 3 / 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)),
                     nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void SceneDrawer::drawBatches(const std::vector<Item>& items, std::size_t first, Stats& stats, bool lit) {
    std::size_t i = 0;
    GlProgram* current = nullptr;
    while (i < items.size()) {
        std::size_t j = i + 1;
        while (j < items.size() && items[j].mesh == items[i].mesh && items[j].receives == items[i].receives &&
               items[j].mirrored == items[i].mirrored && items[j].huge == items[i].huge &&
               items[j].detailed == items[i].detailed)
            ++j;
        // Left-handed world axes: a face counter-clockwise seen from outside shows clockwise
        // on screen, unless a negative scale mirrors it.
        glFrontFace(items[i].mirrored ? GL_CCW : GL_CW);
        if (lit) {
            GlProgram* p = litFor(items[i].receives, items[i].huge, items[i].detailed);
            if (!p) {
                i = j;
                continue;
            }
            if (p != current) {
                p->use();
                current = p;
            }
        }
        items[i].mesh->draw(instances_, first + i, static_cast<int>(j - i));
        stats.drawCalls += 1;
        stats.triangles += static_cast<long>(items[i].mesh->triangles()) * static_cast<long>(j - i);
        i = j;
    }
}

void SceneDrawer::prepare(const FrameScene& scene, const QualityLevel& quality, Camera& camera, float aspect,
                          Stats& stats) {
    if (++frame_ % 600 == 0) sweepMeshes();
    const float farPlane = std::max(std::min(camera.farClip, quality.drawDistance), camera.nearClip + 1.f);
    const float nearPlane = std::max(camera.nearClip, 0.01f);
    const float fov = camera.verticalFov(aspect);
    const Mat4 projection = glm::perspectiveLH(fov, aspect, nearPlane, farPlane);
    const float farSize = kFarSize * std::tan(0.5f * fov) / kFarSizeView;
    viewProj_ = projection * camera.viewMatrix();
    eye_ = camera.transform().position();
    farPlane_ = farPlane;
    // The sky at the horizon, which far things fade into. Under a sky the window is cleared
    // with it: what nothing covers below the horizon then shows it without the sky pass.
    const Atmosphere* air = scene.atmosphere;
    horizon_ = air && air->fogColor ? *air->fogColor : Vec3(camera.clearColor);
    clear_ = air && air->sky ? Vec4(horizon_, 1.f) : camera.clearColor;
    scene_ = &scene;
    detailOn_ = quality.surfaceDetail && scene.detail && useDetail(*scene.detail);
    const Frustum frustum(viewProj_);
    const std::vector<ShiningLight> near =
        nearestLights(scene.pointLights, eye_ + camera.transform().forward() * kFocusAhead, kPointLights);
    // A frame with point lights draws with lit programs that have their code, one without with
    // programs that do not; only one set is kept (each program holds a megabyte or more).
    buildLitWithPoints(!near.empty());
    for (std::size_t i = 0; i < kPointLights; ++i) {
        const bool on = i < near.size();
        pointAt_[i] =
            on ? Vec4(near[i].position, 1.f / (near[i].range * near[i].range)) : Vec4(0.f, 0.f, 0.f, 1.f);
        pointColor_[i] = on ? near[i].color : Vec3(0.f);
    }

    const Light* light = scene.light;
    lightDir_ = light ? glm::normalize(light->direction()) : glm::normalize(Vec3(0.35f, -1.f, 0.25f));
    shadowMode_ = (light && light->shadows != LightShadows::None && quality.shadowMapSize > 0)
                      ? (light->shadows == LightShadows::Soft ? 2 : 1)
                      : 0;
    bool squareMoved = false;
    if (shadowMode_) {
        shadowMap_.resize(quality.shadowMapSize);
        shadowMap_.setSoft(shadowMode_ == 2);
        const float reach = std::min(light->shadowDistance, farPlane);
        Vec3 centre = eye_ + camera.transform().forward() * (reach * 0.3f);
        centre.y = std::min(centre.y, eye_.y);
        squareMoved = shadowMap_.fit(lightDir_, centre, reach * 0.75f);
    } else {
        shadowMap_.resize(0);  // a level without shadows holds no shadow map (8 MB at 1024)
    }
    const Frustum shadowFrustum(shadowMode_ ? shadowMap_.lightViewProjection() : viewProj_);
    ++motionFrame_;
    opaque_.clear();
    additive_.clear();
    multiplied_.clear();
    transparent_.clear();
    casters_.clear();
    movers_.clear();
    occluders_.clear();
    std::size_t stillHash = 0xcbf29ce484222325ull;
    for (MeshRenderer* r : scene.meshes) {
        if (r->onlyWithoutShadows && shadowMode_) continue;
        const GpuMesh* mesh = gpuMesh(*r, false);
        if (!mesh) continue;
        const Mat4 model = r->transform().localToWorld();
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const Vec3 centre = Vec3(model * Vec4(mesh->boundsCentre(), 1.f));
        const float radius = mesh->boundsRadius() * scale;
        const float distance = glm::length(centre - eye_);
        const bool multiplied = !r->additive && r->multiplied;
        const bool blended = r->additive || multiplied;  // unlit, over the opaque, casting nothing
        const bool transparent = !blended && r->transparent && r->color.a < 0.999f;
        // Lit and opaque; beyond the fade there is no detail left to draw, nor its lookup to pay for.
        const bool detailed = detailOn_ && r->detailLayer > 0 && r->detailLayer <= detailLayers_ &&
                              !r->unlit && !blended && !transparent &&
                              distance - radius < detailFadeDistance_;
        const bool nearLit = !r->unlit && !blended && radius < kPointLitRadius;
        const MeshInstance instance{
            model, Vec4(Vec3(r->color), transparent ? r->color.a : 1.f),
            Vec4((r->receiveShadows ? 1.f : 0.f) + (nearLit ? 2.f : 0.f), r->unlit || blended ? 1.f : 0.f,
                 blended ? 0.f : r->skyReflection, detailed ? static_cast<float>(r->detailLayer) : 0.f)};
        // What is small on screen or beyond its far distance, and every shadow, take the far version.
        const GpuMesh* farMesh = r->kind == MeshKind::Custom && !r->farMesh() ? mesh : gpuMesh(*r, true);
        const bool small = radius < farSize * distance || (r->farDistance > 0.f && distance > r->farDistance);
        if (shadowMode_ && r->castShadows && !transparent && !blended &&
            shadowFrustum.intersectsSphere(centre, radius)) {
            const Item caster{farMesh, distance, false, false, instance};
            if (moving(*r)) {
                movers_.push_back(caster);
            } else {
                casters_.push_back(caster);
                for (std::size_t h : {std::hash<const void*>()(r), std::hash<const void*>()(farMesh),
                                      std::size_t(r->transform().revision()), std::hash<float>()(model[3].x),
                                      std::hash<float>()(model[3].y), std::hash<float>()(model[3].z)})
                    stillHash = (stillHash ^ h) * 0x100000001b3ull;
            }
        }
        if (distance - radius > farPlane || !frustum.intersectsSphere(centre, radius)) continue;
        Item item{small ? farMesh : mesh, distance, radius > kHugeRadius,
                  r->receiveShadows && !r->unlit && !blended, instance};
        item.mirrored = glm::determinant(glm::mat3(model)) < 0.f;
        item.order = r->drawOrder;
        item.detailed = detailed;
        // Only a box is solid all through its bounds; a see-through or blended one hides nothing.
        if (r->kind == MeshKind::Box && !blended && !transparent && radius >= kOccluderRadius)
            occluders_.push_back(model);
        (multiplied    ? multiplied_
         : blended     ? additive_
         : transparent ? transparent_
                       : opaque_)
            .push_back(item);
    }
    if (occlusionOn_) cullHidden(nearPlane, stats);
    stats.objects =
        static_cast<int>(opaque_.size() + additive_.size() + multiplied_.size() + transparent_.size());
    // Front to back within each mesh, so the depth test spares most hidden pixels; what lies on
    // others' faces before them, and the huge objects (the ground) after everything on them.
    // What receives no shadow goes to the cheaper shader without the lookup.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.huge != b.huge) return b.huge;
        if (a.order != b.order) return a.order < b.order;
        if (a.receives != b.receives) return b.receives;
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (a.detailed != b.detailed) return b.detailed;
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.distance < b.distance;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    const auto byMesh = [](const Item& a, const Item& b) { return a.mesh < b.mesh; };
    // Added light and multiplied shade are the same in any order: by mesh, so that alike ones
    // go in one batch.
    const auto byMirrorAndMesh = [](const Item& a, const Item& b) {
        if (a.mirrored != b.mirrored) return b.mirrored;
        return a.mesh < b.mesh;
    };
    std::sort(additive_.begin(), additive_.end(), byMirrorAndMesh);
    std::sort(multiplied_.begin(), multiplied_.end(), byMirrorAndMesh);
    std::sort(casters_.begin(), casters_.end(), byMesh);
    std::sort(movers_.begin(), movers_.end(), byMesh);
    if (motionFrame_ % 600 == 0)
        std::erase_if(motion_, [&](const auto& m) { return motionFrame_ - m.second.seen > 60; });

    staging_.clear();
    for (const auto* list : {&casters_, &movers_, &opaque_, &additive_, &multiplied_, &transparent_})
        for (const Item& it : *list) staging_.push_back(it.instance);
    upload();
    squareMoved_ = squareMoved;
    frameStillHash_ = stillHash;
}

void SceneDrawer::cullHidden(float nearPlane, Stats& stats) {
    if (occluders_.empty()) return;
    occlusion_.begin(viewProj_, nearPlane);
    for (const Mat4& model : occluders_) occlusion_.addBox(model);
    const auto hidden = [&](const Item& it) {
        return occlusion_.hidden(it.instance.model, it.mesh->bounds());
    };
    for (auto* list : {&opaque_, &additive_, &multiplied_, &transparent_})
        stats.occluded += static_cast<int>(std::erase_if(*list, hidden));
}

bool SceneDrawer::drawShadows(Stats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    liveShadows_ = false;
    bool drew = false;
    if (shadowMode_) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.f);
        if (squareMoved_ || frameStillHash_ != stillHash_) {
            shadowMap_.beginStill();
            shadow_.use();
            shadow_.set("uLightViewProj", shadowMap_.lightViewProjection());
            drawBatches(casters_, 0, stats, false);
            stillHash_ = frameStillHash_;
            ++stats.shadowRedraws;
            drew = true;
        }
        if (!movers_.empty()) {
            shadowMap_.beginLive();
            shadow_.use();
            shadow_.set("uLightViewProj", shadowMap_.lightViewProjection());
            drawBatches(movers_, casters_.size(), stats, false);
            liveShadows_ = true;
            drew = true;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    return drew;
}

// Tells casters that moved lately from those at rest, by their transform's revision. One that
// moves counts as moving at once and as still again at its 30th unchanged call, so short stops do
// not force redraws of the still map. Call it once a frame for each renderer, as each call counts
// as a frame.
bool SceneDrawer::moving(const MeshRenderer& r) {
    Motion& m = motion_[&r];
    const unsigned revision = r.transform().revision();
    if (m.seen == 0) {
        m.still = kSettleFrames;  // first seen: as if it had always stood there
    } else if (m.revision != revision) {
        m.still = 0;
    } else if (m.still < kSettleFrames) {
        ++m.still;
    }
    m.revision = revision;
    m.seen = motionFrame_;
    return m.still < kSettleFrames;
}

void SceneDrawer::drawView(int x, int y, int width, int height, Stats& stats) {
    if (!scene_) return;
    glViewport(x, y, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    fogFill_ = Vec2(1.f, 0.f);
    if (shadowMode_) shadowMap_.bindForLookup(liveShadows_);
    if (detailOn_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D_ARRAY, detailTexture_);
        glActiveTexture(GL_TEXTURE0);
    }
    drawBatches(opaque_, casters_.size() + movers_.size(), stats, true);
    const Light* light = scene_->light;
    const Atmosphere* air = scene_->atmosphere;
    if (air && air->sky) {
        sky_.draw(viewProj_, eye_, *air, horizon_, -lightDir_,
                  light ? light->color * light->intensity : Vec3(1.f));
        stats.drawCalls += 1;
    }
    // Blended over what is drawn, without writing depth; far off each fades to what changes nothing.
    auto drawBlended = [&](const std::vector<Item>& items, std::size_t first, GLenum source,
                           GLenum destination, const Vec2& fogFill) {
        if (items.empty()) return;
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
        glDepthMask(GL_FALSE);
        fogFill_ = fogFill;
        drawBatches(items, first, stats, true);
        fogFill_ = Vec2(1.f, 0.f);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    };
    const std::size_t firstAdded = casters_.size() + movers_.size() + opaque_.size();
    drawBlended(additive_, firstAdded, GL_ONE, GL_ONE, Vec2(0.f, 0.f));
    const std::size_t firstMultiplied = firstAdded + additive_.size();
    drawBlended(multiplied_, firstMultiplied, GL_DST_COLOR, GL_ZERO, Vec2(0.f, 1.f));
    // Transparent objects (water, glass) take the light without shadows.
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        const std::size_t first = firstMultiplied + multiplied_.size();
        for (std::size_t i = 0; i < transparent_.size(); ++i) {
            glFrontFace(transparent_[i].mirrored ? GL_CCW : GL_CW);
            GlProgram* plain = litFor(false, transparent_[i].huge, false);
            if (!plain) continue;
            plain->use();
            plain->set("uAlpha", transparent_[i].instance.color.a);
            transparent_[i].mesh->draw(instances_, first + i, 1);
            stats.drawCalls += 1;
            stats.triangles += transparent_[i].mesh->triangles();
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    scene_ = nullptr;
}

}  // namespace engine
