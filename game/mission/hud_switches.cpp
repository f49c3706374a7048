/*
 * Each function follows the same path: from a field of HoodScript to an object, from there to one
 * component, and then sets one property on it. A missing link is reported by need() through the
 * calling behaviour and ends the call, so callers need no checks of their own. No state is kept
 * here, and repeating a call with the same value is harmless.
 */
#include "game/mission/hud_switches.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/mission/hood_script.h"

namespace hud_switches {

void showControls(const engine::Behaviour& who, HoodScript& hud, bool shown) {
    auto* controls = who.need(hud.controls, "HoodScript.controls");
    if (!controls) return;
    auto* group = who.need(controls->get<engine::CanvasGroup>(), "the controls' canvas group");
    if (!group) return;
    group->alpha = shown ? 1.f : 0.f;
    // Alpha alone would leave invisible controls that still take touches, so input is switched
    // together with the picture.
    group->blocksRaycasts = shown;
}

namespace {
// The filled image of the offer's child number 0: that child's own, or the first one inside it
// (a countdown drawn on a panel).
engine::Image* filledImage(engine::SceneObject& o) {
    // The object's own images are tried before those of its children, so a filled image on the
    // panel itself wins over one nested inside it.
    for (auto* image : o.getAll<engine::Image>())
        if (image->type == engine::Image::Type::Filled) return image;
    // Goes down one child at a time to any depth and stops at the first match; a branch without a
    // filled image returns null and the next child is tried.
    for (engine::Transform* child : o.transform().children())
        if (auto* image = filledImage(child->object())) return image;
    return nullptr;
}
}  // namespace

void setOfferFill(const engine::Behaviour& who, HoodScript& hud, float amount) {
    auto* offer = who.need(hud.savemeImage, "HoodScript.savemeImage");
    if (!offer) return;
    auto* first = who.need(offer->child(0), "savemeImage child 0");
    if (!first) return;
    if (auto* image = who.need(filledImage(*first), "the filled image of savemeImage child 0"))
        image->setFillAmount(amount);
}

void enableChaseCamera(const engine::Behaviour& who, HoodScript& hud, bool enabled) {
    auto* camera = who.need(hud.mainCamera, "HoodScript.mainCamera");
    if (!camera) return;
    if (auto* chase = who.need(camera->object().getInParent<engine::VehicleCamera>(), "the chase camera"))
        chase->setEnabled(enabled);
}

void armWater(const engine::Behaviour& who, HoodScript& hud, bool armed) {
    auto* water = who.need(hud.water, "HoodScript.water");
    if (!water) return;
    // Just the collider is switched; the water object itself stays active and keeps its other
    // components.
    if (auto* collider = who.need(water->get<engine::Collider>(), "the water's collider"))
        collider->setEnabled(armed);
}

}  // namespace hud_switches
