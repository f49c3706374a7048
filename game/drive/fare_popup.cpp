#include "game/drive/fare_popup.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/effects/cash_text.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/shell/keys.h"

void FarePopup::start() {
    lastEarning_ = engine().store().get(keys::Earning);
    if (auto* l = label.get()) l->object().setActive(false);
}

engine::Vec2 FarePopup::busOnScreen() const {
    GameManager* gm = GameManager::instance.get();
    engine::SceneObject* bus = gm ? gm->Vehicle.get() : nullptr;
    // The camera showing the bus: the cut-scene's while it runs, else the driving one.
    const engine::Camera* camera = nullptr;
    if (engine::SceneObject* side = BusCameraConfig::filming()) camera = side->get<engine::Camera>();
    if (!camera)
        if (HoodScript* hud = HoodScript::instance.get()) camera = hud->mainCamera.get();
    if (!bus || !camera) return {640.f, 360.f};
    const engine::Vec3 top = bus->transform().position() + engine::Vec3(0.f, 3.f, 0.f);
    const engine::Vec4 clip =
        camera->projectionMatrix(1280.f / 720.f) * camera->viewMatrix() * engine::Vec4(top, 1.f);
    if (clip.w <= 0.01f) return {640.f, 360.f};
    const engine::Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    return {std::clamp((ndc.x + 1.f) * 640.f, 80.f, 1200.f), std::clamp((ndc.y + 1.f) * 360.f, 80.f, 600.f)};
}

void FarePopup::update() {
    engine::Text* text = label.get();
    if (!text) return;
    const int earning = engine().store().get(keys::Earning);
    if (earning > lastEarning_) {
        text->setText("+" + cashText(earning - lastEarning_));
        if (HoodScript* hud = HoodScript::instance.get())
            if (engine::Text* box = hud->passengerEarning.get()) box->setText(cashText(earning));
        from_ = busOnScreen();
        t_ = 0.f;
        text->object().setActive(true);
    }
    lastEarning_ = earning;
    if (t_ < 0.f) return;
    t_ += engine().time().unscaledDeltaTime;
    const float k = std::min(t_ / kSeconds, 1.f);
    const float eased = 1.f - (1.f - k) * (1.f - k) * (1.f - k);  // quick off the bus, gentle into the box
    auto* rect = text->object().get<engine::RectTransform>();
    if (rect) rect->setAnchoredPosition(from_ + (target - from_) * eased - engine::Vec2(640.f, 360.f));
    text->colour.a = k < 0.8f ? 1.f : (1.f - k) / 0.2f;
    if (k >= 1.f) {
        t_ = -1.f;
        text->object().setActive(false);
    }
}
