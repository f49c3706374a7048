/*
 * Registers a canvas with the UI system on awake() and removes it on destruction, when that
 * service exists.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::awake() {
    if (engine().services().ui) engine().ui().addCanvas(*this);
}

void Canvas::onDestroy() {
    if (engine().services().ui) engine().ui().removeCanvas(*this);
}

}  // namespace engine
