#pragma once
// Fires like any hit-scan gun; its hits deal no damage.
#include "arena/BaseGun.h"

namespace NewMode {

class Cannon final : public BaseGun {};

}  // namespace NewMode
