/*
 * Copies the slider's normalised value to the image on every lateUpdate, or does nothing while
 * either reference is empty.
 */
#include "game/scenes/slider_fill.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"

void SliderFill::lateUpdate() {
    engine::Slider* s = slider.get();
    engine::Image* f = fill.get();
    if (s && f) f->setFillAmount(s->normalizedValue());
}
