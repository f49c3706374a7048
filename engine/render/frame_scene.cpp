/*
 * Walks the objects of the loaded scenes once and sorts their render components by exact type,
 * into lists or, where a frame keeps just one of a kind, into single slots. collect first empties
 * what the previous call gathered and then fills the same fields, so one FrameScene can serve
 * frame after frame. The pointers are borrowed from the objects and hold only as long as those
 * components live.
 */
#include "engine/render/frame_scene.h"

#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mini_map.h"
#include "engine/render/point_light.h"
#include "engine/render/post_processing.h"
#include "engine/render/surface_detail.h"

namespace engine {

void FrameScene::collect(Engine& engine) {
    // Clearing keeps the vectors' capacity, so a reused FrameScene need not allocate again for a
    // scene of the same size.
    cameras.clear();
    meshes.clear();
    miniMaps.clear();
    pointLights.clear();
    smoothing.clear();
    // The slots are filled only while null: without this reset, last frame's pointer would win
    // over the current component and could dangle.
    light = nullptr;
    atmosphere = nullptr;
    detail = nullptr;
    post = nullptr;
    engine.scenes().forEachScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (!object->activeInHierarchy() || object->destroyed()) continue;
            for (const auto& c : object->components()) {
                Component* comp = c.get();
                if (!comp->enabled()) continue;
                // The render components are final: an exact type match is all it takes, and it
                // is much cheaper than a chain of casts over every behaviour of the scene.
                const std::type_info& type = typeid(*comp);
                if (type == typeid(MeshRenderer)) {
                    meshes.push_back(static_cast<MeshRenderer*>(comp));
                } else if (type == typeid(Camera)) {
                    cameras.push_back(static_cast<Camera*>(comp));
                } else if (type == typeid(Light)) {
                    // The first one met in the walk wins: of two enabled lights the second is
                    // passed over. A disabled one was skipped above, so it never takes the slot.
                    if (!light) light = static_cast<Light*>(comp);
                } else if (type == typeid(Atmosphere)) {
                    if (!atmosphere) atmosphere = static_cast<Atmosphere*>(comp);
                } else if (type == typeid(SurfaceDetail)) {
                    if (!detail) detail = static_cast<SurfaceDetail*>(comp);
                } else if (type == typeid(PostProcessing)) {
                    if (!post) post = static_cast<PostProcessing*>(comp);
                } else if (type == typeid(MiniMap)) {
                    miniMaps.push_back(static_cast<MiniMap*>(comp));
                } else if (type == typeid(PointLight)) {
                    pointLights.push_back(static_cast<PointLight*>(comp));
                } else if (type == typeid(EdgeSmoothing)) {
                    smoothing.push_back(static_cast<EdgeSmoothing*>(comp));
                }
            }
        }
    });
}

}  // namespace engine
