/*
 * Forwards a behaviour's routines and timed calls to the engine's shared schedulers and keeps no
 * record of them here. Starting or adding one passes *this as its owner, which is what lets the
 * stop-all and cancel calls find it again. The engine is reached through the object, so these
 * calls need an attached component and can't be used in a constructor.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_object.h"
#include "engine/core/timed_calls.h"

namespace engine {

Behaviour::RoutineId Behaviour::startRoutine(Routine routine) {
    return engine().routines().start(*this, std::move(routine));
}
void Behaviour::stopRoutine(RoutineId id) { engine().routines().stop(id); }
void Behaviour::stopAllRoutines() { engine().routines().stopOwnedBy(*this); }

void Behaviour::invoke(std::string name, float delay, std::function<void()> call) {
    // The -1.0 fills the argument where invokeRepeating() passes its rate.
    engine().timedCalls().add(*this, std::move(name), delay, -1.0, std::move(call));
}
void Behaviour::invokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
    engine().timedCalls().add(*this, std::move(name), delay, rate, std::move(call));
}
void Behaviour::cancelInvoke(std::string_view name) { engine().timedCalls().cancel(*this, name); }
void Behaviour::cancelAllInvokes() { engine().timedCalls().cancelAll(*this); }
bool Behaviour::isInvoking(std::string_view name) const { return engine().timedCalls().pending(*this, name); }

void Behaviour::reportMissing(std::string_view what) const {
    engine().log().error(object().name() + ": missing " + std::string(what) + ", step skipped");
}

}  // namespace engine
