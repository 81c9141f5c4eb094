#pragma once
// Shared by the fuzz targets: each feeds its input to one loader exactly as the game reads a data
// file, and any crash, sanitizer report, hang or memory blow-up is a finding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/DataFiles.h"
#include "engine/data/Fields.h"

namespace mcfuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The document as the game's data reader parses it; none when it refuses the text.
inline std::optional<nlohmann::json> Parse(const uint8_t* data, size_t size) {
    try {
        return mc::DataFiles::ParseJson(Text(data, size), "fuzz.json");
    } catch (const mc::DataError&) {
        return std::nullopt;
    }
}

}  // namespace mcfuzz
