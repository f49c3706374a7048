#include "game/drive/sequence_skip.h"

#include <cstddef>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/mission/fade_panel.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/passenger_walk.h"
#include "game/shell/keys.h"

namespace {

FadePanel* running(engine::Ref<engine::Image> HoodScript::*panel) {
    HoodScript* hud = HoodScript::instance.get();
    engine::Image* image = hud ? (hud->*panel).get() : nullptr;
    auto* p = image ? image->object().get<FadePanel>() : nullptr;
    return p && p->isActiveAndEnabled() ? p : nullptr;
}

// The fare just paid reached the level's target: the level-complete timer is under way.
bool levelCompleting(engine::Engine& engine) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return false;
    const int level = engine.store().get(keys::Level);
    if (level < 1 || level > static_cast<int>(gm->missionAchivement.size())) return false;
    return engine.store().get(keys::Earning) >= gm->missionAchivement[static_cast<std::size_t>(level - 1)];
}

}  // namespace

bool SequenceSkip::asked() const {
    const engine::Input& in = engine().input();
    if (in.keyDown(engine::Key::Space) || in.keyDown(engine::Key::Enter)) return true;
    for (const engine::PointerEvent& e : in.pointerEvents()) {
        if (e.action != engine::PointerEvent::Action::Down) continue;
        // A tap meant for a button (pause, horn) is that button's.
        engine::SceneObject* hit = engine().ui().hitTest(e.position);
        if (!hit || !hit->get<engine::Button>()) return true;
    }
    return false;
}

bool SequenceSkip::advance() {
    if (FadePanel* p = running(&HoodScript::passengerpicPanel1)) {
        p->hurry();
        // Watched, the passengers would have walked their paths to the door by the hand-over.
        if (GameManager* gm = GameManager::instance.get())
            if (engine::SceneObject* point = gm->currentParkingPoint())
                if (engine::SceneObject* group = point->child(2))
                    for (engine::Transform* t : group->transform().children())
                        PassengerWalk::toEnd(t->object());
        return p->handOverNow();
    }
    if (FadePanel* p = running(&HoodScript::passengerpicPanel2)) {
        p->hurry();
        return false;
    }
    if (FadePanel* p = running(&HoodScript::passengerdropPanel1)) {
        p->hurry();  // the fare is paid here
        HoodScript* hud = HoodScript::instance.get();
        // Hand the bus back only once the level, if it is complete, has said so.
        if (levelCompleting(engine()) && hud && !hud->endPosition) return false;
        return p->handOverNow();
    }
    if (FadePanel* p = running(&HoodScript::passengerdropPanel2)) {
        p->hurry();
        return false;
    }
    return false;
}

void SequenceSkip::update() {
    const bool running = inSequence();
    if (auto* h = hint.get()) h->setActive(running && !skipping_);
    if (!running) {
        skipping_ = false;
        return;
    }
    if (!skipping_ && asked()) skipping_ = true;
    if (!skipping_) return;
    // Each hand-over switches on the next panel, whose own start runs at once: go on through.
    for (int guard = 0; guard < 4 && advance(); ++guard) {
    }
    if (!inSequence()) skipping_ = false;
}

bool SequenceSkip::inSequence() {
    // A first panel lasts until it hands over; a second one until its steps have run (the
    // alighting's second panel stays on afterwards).
    auto second = [](FadePanel* p) { return p && !p->stepsDone(); };
    return running(&HoodScript::passengerpicPanel1) || running(&HoodScript::passengerdropPanel1) ||
           second(running(&HoodScript::passengerpicPanel2)) ||
           second(running(&HoodScript::passengerdropPanel2));
}
