/*
 * Looks up the first-play version in Prefs without writing it.
 */
#include "profile/Analytics.h"

#include "profile/Prefs.h"

namespace game {

int Analytics::FirstPlay_Version() {
    return Prefs::GetInt("NEW_USER", -1);
}

}  // namespace game
