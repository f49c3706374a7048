#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

// An object's animation state machine, reduced to what the game drives: named boolean
// parameters ("IsParked"). Whatever animates the object reads them each frame.
class Animator : public Component {
public:
    void setBool(std::string_view name, bool value);
    // False for a parameter never set.
    bool getBool(std::string_view name) const;

private:
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace engine
