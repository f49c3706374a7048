/*
 * Inspects built parking sets and buses and collects every fault as a line of text instead of
 * halting at the first. checkParkingSet walks the points of a set and leaves each stop to
 * checkStop, which appends to the same list; checkBus looks at the root's components, then the
 * camera rig, then the stop detector. Nothing is changed in the objects checked.
 */
#include "game/scenes/scene_check.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/spline/spline_path.h"
#include "engine/vehicle/bus_controller.h"
#include "game/effects/horizontal_rotation.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/ray_cast_controller_script.h"

namespace scenes {

namespace {

void checkStop(const engine::SceneObject* stop, const char* tag, const std::string& where,
               std::vector<std::string>& faults) {
    // Without a stop there is no bay to look up, so this one line stands for all that is missing.
    if (!stop) {
        faults.push_back(where + ": no stop");
        return;
    }
    const engine::SceneObject* bay = stop->find("Bay");
    auto* box = bay ? bay->get<engine::BoxCollider>() : nullptr;
    // One message covers four cases: no bay, no box on it, a box that is not a trigger, or the
    // wrong tag. The null test has to come first.
    if (!box || !box->isTrigger() || !bay->compareTag(tag))
        faults.push_back(where + ": no trigger bay tagged " + tag + " on a child of the stop");
}

}  // namespace

std::vector<std::string> checkParkingSet(const engine::SceneObject& set) {
    std::vector<std::string> faults;
    if (set.transform().childCount() == 0) faults.push_back(set.name() + ": no parking points");
    for (const engine::Transform* child : set.transform().children()) {
        const engine::SceneObject& point = child->object();
        const std::string where = set.name() + "/" + point.name();
        // Children are told apart by index, not by name: 0 pickup, 1 destination, 2 passengers,
        // the order in which buildParkingPoint creates them. Swapped stops show up as wrong tags.
        checkStop(point.child(0), "StartPoint", where + " pickup", faults);
        checkStop(point.child(1), "EndPoint", where + " destination", faults);
        const engine::SceneObject* group = point.child(2);
        if (!group || group->transform().childCount() != 3)
            faults.push_back(where + ": the passenger group must hold exactly three passengers");
    }
    return faults;
}

std::vector<std::string> checkBus(const engine::SceneObject& bus) {
    std::vector<std::string> faults;
    const std::string& name = bus.name();
    if (!bus.get<engine::BusController>()) faults.push_back(name + ": no driving controller");
    if (!bus.get<engine::Rigidbody>()) faults.push_back(name + ": no rigid body");
    auto* box = bus.get<engine::BoxCollider>();
    if (!box) faults.push_back(name + ": no box collider");
    auto* rig = bus.get<BusCameraConfig>();
    if (!rig) {
        faults.push_back(name + ": no BusCameraConfig");
    } else {
        const engine::SceneObject* paths = rig->splinesHolder.get();
        // Counts the children whose path has at least two points, the fewest that give a stretch
        // to walk.
        int walkable = 0;
        if (paths)
            for (const engine::Transform* p : paths->transform().children())
                if (auto* path = p->object().get<engine::SplinePath>(); path && path->points().size() >= 2)
                    ++walkable;
        // Both counts must be three: a fourth child is a fault even beside three good paths, and
        // so is a path with a single point among three children.
        if (!paths || paths->transform().childCount() != 3 || walkable != 3)
            faults.push_back(name + ": needs exactly three walking paths");
        if (!rig->sideCamera || !rig->sideCamera->get<engine::Camera>())
            faults.push_back(name + ": no side camera");
        if (!rig->gate || !rig->gate->get<HorizontalRotation>())
            faults.push_back(name + ": no door with its swing");
    }
    const engine::SceneObject* detector = nullptr;
    // Only direct children count, because the height test below compares the child's local
    // position with the collider in the bus's own frame. If several carry the script, the last one
    // is tested.
    for (const engine::Transform* c : bus.transform().children())
        if (c->object().get<RayCastControllerScript>()) detector = &c->object();
    if (!detector) {
        faults.push_back(name + ": no stop detector among its direct children");
    } else if (box) {
        // With a collider centred at 1.5 and 2 high, the bottom is 0.5: a detector at 0.3 passes,
        // one at 0 or 0.5 does not. A missing collider is already reported, so the test is skipped
        // then.
        const float y = detector->transform().localPosition().y;
        const float bottom = box->center().y - 0.5f * box->size().y;
        if (y <= 0.f || y >= bottom)
            faults.push_back(name + ": the stop detector must sit between the road and the bus's collider");
    }
    return faults;
}

}  // namespace scenes
