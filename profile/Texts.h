#pragma once
// Texts the game sets in code (messages, labels filled in at run time) come from the strings table of
// the player's language by key, as the data's labels do.
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

class Texts {
public:
    /// The text for `key`; the key itself (logged once) when the table has none.
    static const std::string& Get(std::string_view key);
    /// The text for `key` with "{0}", "{1}", ... replaced by `args` in order.
    static std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
};

}  // namespace game
