/*
 * Starts, resumes and stops coroutines on behalf of behaviours. start() runs a routine up to its
 * first wait; the awaiter then reports through suspendCurrent(), which stores the suspended handle
 * and the wait in the current Runner, and resumeDue() continues it once due() agrees. A Runner
 * keeps the outer routine in top and the innermost suspended one in leaf. Stopped and ended
 * runners stay in the list, flagged, until resumeDue() erases them.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// The scheduler resuming a routine right now (main thread only).
RoutineScheduler* g_resuming = nullptr;
}  // namespace

namespace detail {
void suspendCurrent(std::coroutine_handle<> at, RoutineWait wait) {
    assert(g_resuming && "a routine waited outside Behaviour::startRoutine");
    g_resuming->suspendCurrent(at, std::move(wait));
}
}  // namespace detail

// An ended nested routine hands control straight to the routine awaiting it; a top routine has no
// continuation, so the no-op handle returns control to resume().
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Nothing is thrown to a caller: the routine ends where it failed.
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Routine failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Routine failed\n");
    }
}

RoutineScheduler::~RoutineScheduler() { runners_.clear(); }

unsigned RoutineScheduler::start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.object().activeInHierarchy() || owner.object().destroyed()) {
        engine_.log().warning(owner.object().name() + ": routine not started, the object is inactive");
        return 0;
    }
    auto runner = std::make_unique<Runner>();
    runner->id = nextId_++;
    runner->owner = &owner;
    runner->leaf = routine.handle();
    runner->top = std::move(routine);
    Runner& r = *runner;
    runners_.push_back(std::move(runner));
    resume(r);
    return r.id;
}

void RoutineScheduler::resume(Runner& r) {
    RoutineScheduler* previous = g_resuming;
    Runner* previousRunner = current_;
    g_resuming = this;
    current_ = &r;
    ++resumeDepth_;
    r.executing = true;
    // Resuming the innermost routine: when it ends, FinalAwaiter continues its parent.
    std::coroutine_handle<> leaf = r.leaf;
    // suspendCurrent() sets leaf again if a routine in the chain waits, so a leaf still empty
    // after the resume means that the whole chain has ended.
    r.leaf = {};
    leaf.resume();
    r.executing = false;
    if (!r.leaf) r.finished = true;  // nothing suspended again: the top routine ended
    --resumeDepth_;
    current_ = previousRunner;
    g_resuming = previous;
    // A routine stopped while it was executing could not have its frame destroyed then; now that
    // it is suspended, it can.
    if (r.cancelled && !r.finished) r.top = Routine{};
}

void RoutineScheduler::suspendCurrent(std::coroutine_handle<> at, RoutineWait wait) {
    Runner& r = *current_;
    r.leaf = at;
    r.suspendedFrame = engine_.time().frameCount;
    // Must be the same clock that due() reads for this kind of wait.
    r.waitStart =
        wait.kind == RoutineWait::Kind::RealSeconds ? engine_.time().unscaledTime : engine_.time().time;
    r.wait = std::move(wait);
}

bool RoutineScheduler::due(const Runner& r) const {
    // Tolerates rounding in the clocks: a 2 s wait begun at 10 is already due at 11.9999995.
    constexpr double kEpsilon = 1e-6;
    const Time& t = engine_.time();
    if (r.suspendedFrame >= t.frameCount) return false;  // never in the frame it waited
    switch (r.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return t.time - r.waitStart >= r.wait.seconds - kEpsilon;
        case RoutineWait::Kind::RealSeconds:
            return t.unscaledTime - r.waitStart >= r.wait.seconds - kEpsilon;
        case RoutineWait::Kind::Until:
            return !r.wait.until || r.wait.until();
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    // Routines started during the walk are appended and visited too, but any that waited did so in
    // this frame, so due() holds them back.
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        Runner& r = *runners_[i];
        if (r.cancelled || r.finished) continue;
        Behaviour* owner = r.owner.get();
        if (!owner || owner->object().destroyed() || !owner->object().activeInHierarchy()) {
            // An inactive owner ends the routine rather than pausing it, so reactivating the
            // object does not bring it back.
            r.cancelled = true;
            continue;
        }
        if (due(r)) resume(*runners_[i]);
    }
    // In a nested call an outer resume() still holds a reference to its Runner, so erasing is left
    // to the outermost walk.
    if (resumeDepth_ == 0)
        runners_.erase(std::remove_if(runners_.begin(), runners_.end(),
                                      [](auto& r) { return (r->cancelled || r->finished) && !r->executing; }),
                       runners_.end());
}

void RoutineScheduler::stop(unsigned id) {
    for (auto& r : runners_)
        if (r->id == id) {
            r->cancelled = true;
            if (!r->executing) r->top = Routine{};
        }
}

void RoutineScheduler::stopOwnedBy(const Behaviour& owner) {
    for (auto& r : runners_) {
        if (r->cancelled || r->finished) continue;
        // A runner whose owner is already gone is cancelled here as well.
        if (r->owner.get() != &owner && r->owner.get() != nullptr) continue;
        r->cancelled = true;
        if (!r->executing) r->top = Routine{};  // frees the coroutine frames now
    }
}

std::size_t RoutineScheduler::running() const {
    return static_cast<std::size_t>(std::count_if(runners_.begin(), runners_.end(),
                                                  [](auto& r) { return !r->cancelled && !r->finished; }));
}

}  // namespace engine
