/*
 * Reads a panel's visibility from its object's own active flag.
 */
#include "arena/BasePanelUI.h"

#include "engine/core/GameObject.h"

namespace NewMode {

bool BasePanelUI::showing() const {
    return gameObject().activeSelf();
}

}  // namespace NewMode
