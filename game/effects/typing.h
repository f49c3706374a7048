#pragma once
#include "game/effects/typewriter.h"

// The typewriter of the level list's objective.
class Typing : public Typewriter {};
