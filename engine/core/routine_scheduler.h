#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour;
class Engine;

// Runs the routines of every behaviour. Engine-internal: behaviours use startRoutine().
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    unsigned start(Behaviour& owner, Routine routine);
    void stop(unsigned id);
    void stopOwnedBy(const Behaviour& owner);
    // Routines phase: resumes every routine whose wait is over.
    void resumeDue();
    std::size_t running() const;

    // Called by the awaiters, through detail::suspendCurrent.
    void suspendCurrent(std::coroutine_handle<> at, RoutineWait wait);

private:
    struct Runner {
        unsigned id;
        Ref<Behaviour> owner;
        Routine top;
        std::coroutine_handle<> leaf;
        RoutineWait wait;
        double waitStart = 0.0;
        std::uint64_t suspendedFrame = 0;
        bool cancelled = false;
        bool finished = false;
        bool executing = false;
    };
    void resume(Runner& runner);
    bool due(const Runner& runner) const;

    Engine& engine_;
    std::vector<std::unique_ptr<Runner>> runners_;
    Runner* current_ = nullptr;
    unsigned nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
