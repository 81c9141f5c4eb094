#pragma once
// Shared key names of the save. Code that uses these keys goes through the field, never a copy of the text.
#include <string_view>

namespace game {

struct KeyStringUtils {
    static constexpr std::string_view MISSIONPROGRESS = "MISSIONPROGRESS";
    static constexpr std::string_view CHECKPOINT_NUMBER = "CHECKPOINT_NUMBER";
    static constexpr std::string_view RESPAWNED = "RESPAWNED";
    static constexpr std::string_view CONFIG_CONTROLLER_SIZE = "CONFIG_CONTROLLER_SIZE";
    static constexpr std::string_view CONFIG_CONTROLLER_POS = "CONFIG_CONTROLLER_POS";
    static constexpr std::string_view CONFIG_CONTROLLER_DEFAULT_POS = "CONFIG_CONTROLLER_DEFAULT_POS";
    static constexpr std::string_view CONFIG_CONTROLLER_DEFAULT_POS_NEW = "CONFIG_CONTROLLER_DEFAULT_POS_NEW";
    static constexpr std::string_view USER_DATA_DOLLAR = "USER_DATA_DOLLAR";
    // Singular in the save although the field is plural: existing saves use this text.
    static constexpr std::string_view USER_DATA_HEARTS = "USER_DATA_HEART";
    static constexpr std::string_view RATING_OPENED_COUNT = "RATING_OPENED_COUNT";
};

}  // namespace game
