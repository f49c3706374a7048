/*
 * Chains a routine that only waits onto the end of typing.
 */
#include "game/effects/typing1.h"

void Typing1::afterTypeIn() { startRoutine(clearText()); }

engine::Routine Typing1::clearText() { co_await engine::seconds(7.f); }
