#include "game/drive/pad_controls_hider.h"

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_group.h"
#include "game/shell/keys.h"

void PadControlsHider::update() {
    const engine::Input& in = engine().input();
    if (in.gamepadSteer() != 0.f || in.gamepadThrottle() != 0.f || in.gamepadBrake() != 0.f) padInUse_ = true;
    for (const engine::PointerEvent& e : in.pointerEvents())
        if (e.action == engine::PointerEvent::Action::Down) padInUse_ = false;
    engine::CanvasGroup* g = group.get();
    if (!g) return;
    const bool hide = padInUse_ && engine().store().get(keys::PadHidesControls) != 0;
    g->alpha = hide ? 0.f : 1.f;
    g->blocksRaycasts = !hide;
}
