/*
 * Reaches the transform and engine through the owning object, and pairs onEnable() with
 * onDisable() when the component is switched.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !object_->destroyed() && alive();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !awakened_ || object_->destroyed() || !object_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook runs, so that a setEnabled(false) inside onEnable() still gets its
        // onDisable().
        enabledCalled_ = true;
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

}  // namespace engine
