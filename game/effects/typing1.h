#pragma once
#include "game/effects/typewriter.h"

// A faster typewriter that runs a 7 s routine after typing, which leaves the text as it is.
class Typing1 : public Typewriter {
public:
    Typing1() { typingDelay = 0.001f; }

    engine::Routine clearText();

protected:
    void afterTypeIn() override;
};
