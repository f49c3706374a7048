#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

// The settings panel's language and text-size rows. Each arrow writes its key at once and the
// texts on screen follow in the same frame; like the other rows, the choice holds for later runs.
class LanguageSettings : public engine::Behaviour {
public:
    engine::Ref<engine::Text> languageName;  // the chosen language, in that language
    engine::Ref<engine::Text> textSizeValue;  // "125 %"

    void start() override;

    // Bound to the arrows of the rows.
    void NextLanguage() { stepLanguage(1); }
    void PreviousLanguage() { stepLanguage(-1); }
    void LargerText() { stepTextSize(1); }
    void SmallerText() { stepTextSize(-1); }

private:
    void stepLanguage(int direction);
    void stepTextSize(int direction);
    void show();
};
