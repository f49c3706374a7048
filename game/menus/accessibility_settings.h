#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// The settings panel's language, text-size and HUD-colour rows. Each button writes its key at
// once and the texts on screen follow in the same frame; the HUD colours apply from the next drive.
class AccessibilitySettings : public engine::Behaviour {
public:
    engine::Ref<engine::Text> languageName;                        // the chosen language, in that language
    engine::Ref<engine::Text> textSizeValue;                       // "125 %"
    std::vector<engine::Ref<engine::SceneObject>> paletteMarkers;  // 0 standard, 1 colour-blind safe

    void awake() override;
    void start() override;

    // Bound to the arrows of the rows.
    void NextLanguage() { stepLanguage(1); }
    void PreviousLanguage() { stepLanguage(-1); }
    void LargerText() { stepTextSize(1); }
    void SmallerText() { stepTextSize(-1); }
    void SetHudPalette(int palette);
    // Writes back the values found when the panel was created, as the panel's cancel does.
    void CancelSettings();

private:
    void stepLanguage(int direction);
    void stepTextSize(int direction);
    void show();

    std::string languageValue_;
    int textSizeValue_ = 0;
    int paletteValue_ = 0;
};
