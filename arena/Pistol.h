#pragma once
// Fires like any hit-scan gun; its hits deal no damage.
#include "arena/BaseGun.h"

namespace NewMode {

class Pistol final : public BaseGun {};

}  // namespace NewMode
