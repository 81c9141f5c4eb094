#pragma once
// Objects are told apart by words in their names ("bullet", "boss", "outofsafezone"), whatever the case.
#include <string_view>

namespace game {

/// `name`, lower-cased, contains `lowerWord` (which is given in lower case).
bool NameHas(std::string_view name, std::string_view lowerWord);

}  // namespace game
