#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Behaviour;
class Engine;

// Timed calls by name, in game time. Engine-internal: behaviours use invoke().
class TimedCalls {
public:
    explicit TimedCalls(Engine& engine) : engine_(engine) {}

    void add(Behaviour& owner, std::string name, double delay, double rate, std::function<void()> call);
    void cancel(const Behaviour& owner, std::string_view name);
    void cancelAll(const Behaviour& owner);
    bool pending(const Behaviour& owner, std::string_view name) const;
    // Timed-calls phase: runs what is due at the current game time.
    void runDue();

private:
    struct Entry {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string name;
        double due;
        double rate;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    Engine& engine_;
    std::vector<Entry> entries_;
};

}  // namespace engine
