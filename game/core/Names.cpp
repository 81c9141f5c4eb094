/*
 * Searches a name for a word without regard to the name's case, trying each start position in
 * turn.
 */
#include "game/core/Names.h"

#include <cctype>

namespace game {

bool NameHas(std::string_view name, std::string_view lowerWord) {
    // An empty word passes this and matches any name.
    if (lowerWord.size() > name.size()) return false;
    for (size_t i = 0; i + lowerWord.size() <= name.size(); ++i) {
        size_t k = 0;
        // tolower is undefined for negative values, hence the cast.
        while (k < lowerWord.size() && std::tolower(static_cast<unsigned char>(name[i + k])) ==
                                           static_cast<unsigned char>(lowerWord[k]))
            ++k;
        if (k == lowerWord.size()) return true;
    }
    return false;
}

}  // namespace game
