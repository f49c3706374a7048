/*
 * Keeps the language, text size and HUD palette rows in step with the store. awake() copies the
 * three stored values, and CancelSettings() later puts that copy back. A step method stores the
 * new value, then applies it to the UI, and calls show() last, because show() reads the store and
 * the UI's language code again rather than being told what changed.
 */
#include "game/menus/accessibility_settings.h"

#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/shell/keys.h"
#include "game/shell/languages.h"

namespace {
constexpr int kSizes = static_cast<int>(std::size(engine::UiLanguage::kTextSizes));

int sizeIndex(int percent) {
    for (int i = 0; i < kSizes; ++i)
        if (engine::UiLanguage::kTextSizes[i] == percent) return i;
    // A percentage that is not in the list counts as the first size, so callers can index
    // kTextSizes with the result unchecked.
    return 0;
}
}  // namespace

void AccessibilitySettings::awake() {
    engine::Store& store = engine().store();
    languageValue_ = store.get(keys::Language);
    textSizeValue_ = store.get(keys::TextSize);
    paletteValue_ = store.get(keys::HudPalette);
}

void AccessibilitySettings::start() { show(); }

void AccessibilitySettings::CancelSettings() {
    engine::Store& store = engine().store();
    store.set(keys::Language, languageValue_);
    store.set(keys::TextSize, textSizeValue_);
    store.set(keys::HudPalette, paletteValue_);
    // Writing the keys does not by itself change the running UI, so language and text size are
    // applied here as well.
    languages::apply(engine(), languageValue_);
    engine().ui().language().setTextSizePercent(textSizeValue_);
    show();
}

void AccessibilitySettings::stepLanguage(int direction) {
    const std::string next(languages::step(engine().ui().language().code(), direction));
    engine().store().set(keys::Language, next);
    languages::apply(engine(), next);
    show();
}

void AccessibilitySettings::stepTextSize(int direction) {
    const int at = sizeIndex(engine().store().get(keys::TextSize));
    // Wraps at both ends. C++ keeps the sign in %, so stepping down from index 0 gives -1; adding
    // kSizes makes that kSizes - 1, the last size.
    const int percent = engine::UiLanguage::kTextSizes[((at + direction) % kSizes + kSizes) % kSizes];
    engine().store().set(keys::TextSize, percent);
    engine().ui().language().setTextSizePercent(percent);
    show();
}

void AccessibilitySettings::SetHudPalette(int palette) {
    engine().store().set(keys::HudPalette, palette);
    show();
}

void AccessibilitySettings::show() {
    const int palette = engine().store().get(keys::HudPalette);
    for (std::size_t i = 0; i < paletteMarkers.size(); ++i)
        if (engine::SceneObject* marker = paletteMarkers[i].get())
            marker->setActive(static_cast<int>(i) == palette);
    const std::string& code = engine().ui().language().code();
    if (engine::Text* name = need(languageName, "languageName"))
        for (const auto& l : languages::all())
            if (l.code == code) name->setText(l.name);
    if (engine::Text* size = need(textSizeValue, "textSizeValue"))
        size->setText(
            std::to_string(engine::UiLanguage::kTextSizes[sizeIndex(engine().store().get(keys::TextSize))]) +
            " %");
}
