/*
 * Keeps named flags in a map searched directly by string_view, so a key string is built only for a
 * new name.
 */
#include "engine/core/animator.h"

namespace engine {

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

}  // namespace engine
