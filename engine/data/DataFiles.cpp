#include "engine/data/DataFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/data/Fields.h"

namespace mc {
namespace {
std::string& RootRef() {
    static std::string root;
    return root;
}
}  // namespace

const std::string& DataFiles::Root() {
    std::string& root = RootRef();
    if (!root.empty()) return root;
    if (const char* env = std::getenv("MARROWCREST_DATA"); env && *env) {
        root = env;
        return root;
    }
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "data";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(beside + "/scenes", ec)) {
            root = beside;
            return root;
        }
    }
    root = MC_DEFAULT_DATA_DIR;
    return root;
}

void DataFiles::SetRoot(std::string root) {
    RootRef() = std::move(root);
}

std::string DataFiles::PathOf(std::string_view relative) {
    return Root() + "/" + std::string(relative);
}

std::optional<std::string> DataFiles::ReadText(std::string_view relative, std::string* error) {
    std::string path = PathOf(relative);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        if (error) *error = "cannot open '" + path + "'";
        return std::nullopt;
    }
    std::string text;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, text.data(), 1, text.size());
        text.resize(got);
    } else {
        char buf[4096];
        size_t got;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) text.append(buf, got);
    }
    SDL_RWclose(rw);
    return text;
}

nlohmann::json DataFiles::ReadJson(std::string_view relative) {
    std::string error;
    auto text = ReadText(relative, &error);
    if (!text) throw DataError(std::string(relative) + ": " + error);
    return ParseJson(*text, relative);
}

nlohmann::json DataFiles::ParseJson(std::string_view text, std::string_view file) {
    if (text.size() > kMaxDataFileBytes)
        throw DataError(std::string(file) + ": larger than " + std::to_string(kMaxDataFileBytes >> 20) +
                        " MB");
    // Nesting is measured on the text, so a deep value is never built (nor later printed whole).
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDataDepth)
                throw DataError(std::string(file) + ": nested deeper than " + std::to_string(kMaxDataDepth) +
                                " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond double range (9e999) is refused as out_of_range.
        throw DataError(std::string(file) + ": not valid JSON: " + e.what());
    }
}

std::vector<std::string> DataFiles::List(std::string_view dir, std::string_view extension, bool recursive) {
    std::vector<std::string> out;
    std::filesystem::path base(Root());
    std::filesystem::path start = base / std::string(dir);
    std::error_code ec;
    if (!std::filesystem::is_directory(start, ec)) return out;
    auto add = [&](const std::filesystem::directory_entry& e) {
        if (!e.is_regular_file()) return;
        std::string name = e.path().string();
        if (name.size() < extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            return;
        out.push_back(std::filesystem::relative(e.path(), base).generic_string());
    };
    if (recursive) {
        for (auto& e : std::filesystem::recursive_directory_iterator(start, ec)) add(e);
    } else {
        for (auto& e : std::filesystem::directory_iterator(start, ec)) add(e);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace mc
