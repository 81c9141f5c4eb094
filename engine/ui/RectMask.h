#pragma once
// Clips everything below the element to its rect (scroll lists, bars that fill).
#include "engine/core/Component.h"

namespace mc {

class RectMask : public Component {};

}  // namespace mc
