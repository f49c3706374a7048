#pragma once
#include "game/effects/local_swing.h"

// A LocalSwing under the name the scenes use.
class VerticalRotation : public LocalSwing {};
