#include "game/guidance/current_bay.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"

namespace guidance {

namespace {

// The bay collider under a stop: the object tagged as a bay.
engine::SceneObject* bayUnder(engine::SceneObject& stop) {
    std::vector<engine::SceneObject*> open{&stop};
    while (!open.empty()) {
        engine::SceneObject* o = open.back();
        open.pop_back();
        if ((o->compareTag("StartPoint") || o->compareTag("EndPoint")) && o->get<engine::BoxCollider>())
            return o;
        for (engine::Transform* c : o->transform().children()) open.push_back(&c->object());
    }
    return nullptr;
}

}  // namespace

engine::SceneObject* currentBay() {
    GameManager* gm = GameManager::instance.get();
    HoodScript* hud = HoodScript::instance.get();
    if (!gm || !hud) return nullptr;
    // Read the list directly: before the mission has chosen a point there is nothing to log.
    if (gm->tempNum < 0 || static_cast<std::size_t>(gm->tempNum) >= gm->parkingPoints.size()) return nullptr;
    engine::SceneObject* point = gm->parkingPoints[static_cast<std::size_t>(gm->tempNum)].get();
    if (!point) return nullptr;
    engine::SceneObject* stop = point->child(hud->picDone ? 1 : 0);
    if (!stop || !stop->activeInHierarchy()) return nullptr;
    return bayUnder(*stop);
}

}  // namespace guidance
