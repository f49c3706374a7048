#include "game/effects/camera_shaker_on_gas.h"

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/tween/camera_shaker.h"
#include "game/effects/gas_input.h"
#include "game/shell/keys.h"

void CameraShakerOnGas::start() { engine().store().set(keys::Shaker, 0); }

void CameraShakerOnGas::update() {
    engine::Store& store = engine().store();
    // The cached flag first: once the shake has played, the throttle need not be looked up.
    if (store.get(keys::Shaker) != 0) return;
    if (!pressing && !gasHeld(engine())) return;
    // No shaker on the camera: the press shakes nothing and changes nothing.
    engine::CameraShaker* shaker = engine::CameraShaker::find(engine());
    if (!shaker) return;
    shaker->shakeOnce(0.5f, 30.f, 0.5f, 2.f);
    store.set(keys::Shaker, 1);
}
