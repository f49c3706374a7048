/*
 * Shows a caption and keeps a single hide routine pending.
 */
#include "game/effects/sound_caption.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

void SoundCaption::Show(const std::string& caption) {
    engine::Text* t = need(text, "caption text");
    engine::SceneObject* b = need(box, "caption box");
    if (!t || !b) return;
    t->setText(caption);
    b->setActive(true);
    // Left running, the earlier routine would hide this caption too soon: shown 2 s after the
    // first, it would last 0.5 s.
    if (hiding_) stopRoutine(hiding_);
    hiding_ = startRoutine(hideLater());
}

engine::Routine SoundCaption::hideLater() {
    co_await engine::realSeconds(kSeconds);
    if (engine::SceneObject* b = box.get()) b->setActive(false);
    hiding_ = 0;
}
